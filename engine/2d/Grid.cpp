/*
 * Captures what nodes draw into a texture and draws it back through a triangle mesh that effects
 * deform. Initialisation sets the rect, step and pixel size, then calculateVertexPoints builds
 * positions, texture coordinates and indices. In a frame, beforeDraw redirects GL to the target,
 * and afterDraw brings back the outer state before it blits, so the two must be paired around the
 * content. Grid3D shares vertices between neighbouring cells, while TiledGrid3D gives each tile
 * four of its own so that tiles can part. Both keep a second copy of the positions as the
 * undeformed start.
 */
#include "2d/Grid.h"

#include "2d/NodeGrid.h"
#include "app/Director.h"
#include "base/Configuration.h"
#include "math/SaturatedInt.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cocos2d {

namespace {

// Init runs on the finished object, so the virtual calls it makes reach the subclass G. If it
// returns false the grid is deleted and the caller gets null; otherwise the grid is autoreleased,
// and a caller that keeps it must retain it.
template <class G, class Init>
G* createGrid(Init init) {
    auto* grid = new G();
    if (!init(grid)) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

// The floor comparison rejects fractions: with a limit of 256, 16 passes, while 0, 16.5, 257 and
// NaN fail.
bool isWholeSide(float side, int limit) {
    return std::isfinite(side) && side >= 1.0f && side <= static_cast<float>(limit) && std::floor(side) == side;
}

Rect windowRect() {
    const Size window = Director::getInstance()->getWinSize();
    return Rect(0.0f, 0.0f, window.width, window.height);
}

// Never below 1, because prepareTarget refuses an empty target: 0.3 points at a scale of 1 round
// to 0 and become 1.
int pixelsOf(float points) {
    return std::max(1, saturatedInt(std::round(points * Director::getInstance()->getContentScaleFactor())));
}

Vec3 readVec3(const std::vector<float>& from, size_t at) { return Vec3(from[at], from[at + 1], from[at + 2]); }

void writeVec3(std::vector<float>& to, size_t at, const Vec3& v) {
    to[at] = v.x;
    to[at + 1] = v.y;
    to[at + 2] = v.z;
}

} // namespace

// ---- GridBase ----

GridBase* GridBase::create(const Size& gridSize) {
    return createGrid<GridBase>([&](GridBase* grid) { return grid->initWithSize(gridSize); });
}

GridBase* GridBase::create(const Size& gridSize, Texture2D* texture, bool flipped) {
    return createGrid<GridBase>([&](GridBase* grid) { return grid->initWithSize(gridSize, texture, flipped); });
}

GridBase::~GridBase() {
    if (texture_) texture_->release();
    if (!hasLiveTarget()) frameBuffer_.abandon(); // made in a context that is gone
}

// Holders are told before the flag changes, so isActive() still gives the old state inside
// gridWillBeActive. Setting the present state again tells nobody.
void GridBase::setActive(bool active) {
    if (active == active_) return;
    for (NodeGrid* holder : holders_.distinct()) holder->gridWillBeActive(active);
    active_ = active;
}

bool GridBase::isValidGridSize(const Size& gridSize) {
    const int limit = std::min(MAX_GRID_SIDE, Configuration::getInstance()->getMaxTextureSize());
    return isWholeSide(gridSize.width, limit) && isWholeSide(gridSize.height, limit);
}

bool GridBase::initWithSize(const Size& gridSize) { return initWithSize(gridSize, windowRect()); }

bool GridBase::initWithSize(const Size& gridSize, const Rect& rect) {
    return initWithSize(gridSize, nullptr, false, rect);
}

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped) {
    const Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : windowRect();
    return initWithSize(gridSize, texture, flipped, rect);
}

// May be called again on a grid in use: both checks come before the first change to a member, so a
// refused call leaves the grid as it was.
bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect) {
    if (!isValidGridSize(gridSize)) return false;
    // The sides are divisors in textureCoordinate, so zero, negative, infinite and NaN ones are
    // refused here.
    if (!(rect.size.width > 0.0f) || !(rect.size.height > 0.0f) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height)) {
        return false;
    }
    gridSize_ = gridSize;
    rect_ = rect;
    // A rect of 480 by 320 cut into 16 by 10 tiles gives a step of 30 by 32.
    step_ = Vec2(rect.size.width / gridSize.width, rect.size.height / gridSize.height);
    // Retained before the old one is released, so passing the texture that the grid already holds
    // cannot destroy it in between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    pixelsWide_ = texture ? texture->getPixelsWide() : pixelsOf(rect.size.width);
    pixelsHigh_ = texture ? texture->getPixelsHigh() : pixelsOf(rect.size.height);
    flipped_ = flipped;
    setActive(false);
    reuseGrid_ = 0;
    // Comes last because the mesh is computed from the size, rect, step, texture and flip set
    // above.
    calculateVertexPoints();
    return true;
}

// In the grids with a mesh, the rebuild also puts the positions back to flat, so a real change of
// the flag discards the present deformation.
void GridBase::setTextureFlipped(bool flipped) {
    if (flipped_ == flipped) return;
    flipped_ = flipped;
    calculateVertexPoints();
}

// Scales by the texture's maxS and maxT, which may be below 1. With a maxT of 0.5, a point three
// quarters of the way up the rect gets v = 0.375, or 0.125 when flipped.
void GridBase::textureCoordinate(float x, float y, float* out) const {
    const float maxS = texture_ ? texture_->getMaxS() : 1.0f;
    const float maxT = texture_ ? texture_->getMaxT() : 1.0f;
    const float v = (y - rect_.origin.y) / rect_.size.height * maxT;
    out[0] = (x - rect_.origin.x) / rect_.size.width * maxS;
    out[1] = flipped_ ? maxT - v : v;
}

// Maps the rect's edges to those of the viewport, so content keeps its window position within the
// picture and lands under the mesh cell covering that position.
void GridBase::set2DProjection() {
    const Mat4 projection =
        Mat4::createOrthographicOffCenter(rect_.origin.x, rect_.origin.x + rect_.size.width, rect_.origin.y,
                                          rect_.origin.y + rect_.size.height, -1024.0f, 1024.0f);
    Director::getInstance()->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, projection);
}

bool GridBase::hasLiveTarget() const {
    return GL::isContextAvailable() && targetGeneration_ == GL::contextGeneration();
}

// Without a given texture, a target is borrowed for this pass and stays in lent_ until afterDraw
// hands it back. With one, the grid's own framebuffer is kept from pass to pass until the context
// generation changes.
const FrameBuffer* GridBase::prepareTarget() {
    if (!GL::isContextAvailable() || pixelsWide_ <= 0 || pixelsHigh_ <= 0) return nullptr;
    if (!texture_) {
        lent_ = PassTarget::borrow(pixelsWide_, pixelsHigh_);
        return lent_ ? &lent_->frameBuffer() : nullptr;
    }
    if (!hasLiveTarget()) {
        // None yet, or made in a context that is gone.
        frameBuffer_.abandon();
        targetGeneration_ = GL::contextGeneration();
    }
    const GLuint name = texture_->getName();
    if (!name || (!frameBuffer_.name() && !frameBuffer_.create(pixelsWide_, pixelsHigh_, name))) return nullptr;
    return &frameBuffer_;
}

GLuint GridBase::pictureTexture() const {
    if (texture_) return texture_->getName();
    return lent_ ? lent_->texture() : 0;
}

// Only while the renderer runs a frame's commands: called at another time it
// would leave the frame drawing into the grid. The grid's texture takes one
// capture at a time: a pass begun while it captures (its drawing draws it
// again, into a render texture) draws its children plainly where the
// drawing goes, and its end leaves the capture running.
void GridBase::beforeDraw() {
    if (drawingDepth_ > 0) {
        ++drawingDepth_;
        return;
    }
    Director* director = Director::getInstance();
    if (!director->getRenderer() || !director->getRenderer()->isRendering()) return;
    const FrameBuffer* target = prepareTarget();
    if (!target) return;
    savedProjection_ = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    set2DProjection();
    outerFramebuffer_ = target->begin();
    // Must come before the clear: glClear obeys the scissor test, so clipping left on could keep
    // old pixels in the target.
    outerClipping_.suspend();
    glViewport(0, 0, pixelsWide_, pixelsHigh_);
    // Transparent black adds nothing under the premultiplied blend of blit(), so places where no
    // node draws let the scene behind show through.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Set only once everything is redirected, so after the early returns above the depth is still
    // 0 and the matching afterDraw does nothing.
    drawingDepth_ = 1;
}

void GridBase::afterDraw(Node* target) {
    // When a capture is drawn again from within, the depth goes 1, 2, 1, 0, and only the step to 0
    // restores and blits.
    if (drawingDepth_ == 0 || --drawingDepth_ > 0) return;
    // The outer framebuffer, clipping and projection return before the blit, so the mesh is drawn
    // into the surrounding render and not into the picture it samples.
    FrameBuffer::restore(outerFramebuffer_);
    outerClipping_.resume();
    Director* director = Director::getInstance();
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, savedProjection_);
    beforeBlit();
    blit();
    afterBlit();
    // Only after the blit, which still reads the lent texture through pictureTexture().
    PassTarget::giveBack(std::move(lent_));
}

// An effect that reads the original positions then starts from the deformed shape. With a count of
// 2, two calls copy the vertices and a third changes nothing.
void GridBase::reuse() {
    if (reuseGrid_ <= 0) return;
    originalVertices_ = vertices_;
    --reuseGrid_;
}

// The indices always match the vertices they were made with, whatever size
// a script sets later.
void GridBase::blit() {
    const GLuint picture = pictureTexture();
    if (indices_.empty() || !picture || !GL::isContextAvailable()) return;
    GLProgram* program = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE)->getGLProgram();
    if (!program) return;
    program->use();
    // The vertices already hold positions in the rect's coordinates, so no node transform is
    // applied.
    program->setUniformsForBuiltins(Mat4::IDENTITY);
    GL::bindTexture2D(picture);
    GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With no buffer bound, the pointers below are addresses in client memory; with one bound, GL
    // would take them as offsets into it.
    GL::bindVertexBuffer(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, vertices_.data());
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, texCoords_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, indices_.data());
}

// ---- Grid3D ----

Grid3D* Grid3D::create(const Size& gridSize) {
    return createGrid<Grid3D>([&](Grid3D* grid) { return grid->initWithSize(gridSize); });
}

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect) {
    return createGrid<Grid3D>([&](Grid3D* grid) { return grid->initWithSize(gridSize, rect); });
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped) {
    return createGrid<Grid3D>([&](Grid3D* grid) { return grid->initWithSize(gridSize, texture, flipped); });
}

// Vertex (i, j) sits at i * (rows + 1) + j. A size that a script set beyond
// any grid has no mesh of its own: it names no vertex.
long Grid3D::indexOf(const Vec2& position) const {
    const float columns = getGridSize().width, rows = getGridSize().height;
    // Written as a negated test so that a NaN side, which fails every comparison, is refused
    // before the casts below.
    if (!(columns <= MAX_GRID_SIDE && rows <= MAX_GRID_SIDE)) return -1;
    if (!(position.x >= 0.0f && position.x <= columns && position.y >= 0.0f && position.y <= rows)) return -1;
    const auto i = static_cast<long>(position.x), j = static_cast<long>(position.y);
    // The factor 3 turns a vertex number into a float offset. With 3 rows, vertex (2, 1) is number
    // 2 * 4 + 1 = 9 and starts at float 27.
    const long at = (i * (static_cast<long>(rows) + 1) + j) * 3;
    // setGridSize changes the size without a rebuild, so the offset is also checked against the
    // vertices that exist.
    return at + 2 < static_cast<long>(vertices_.size()) ? at : -1;
}

Vec3 Grid3D::getVertex(const Vec2& position) const {
    const long at = indexOf(position);
    return at < 0 ? Vec3() : readVec3(vertices_, static_cast<size_t>(at));
}

// The index is checked against vertices_ only; it holds here too because a rebuild and reuse()
// leave both arrays the same length.
Vec3 Grid3D::getOriginalVertex(const Vec2& position) const {
    const long at = indexOf(position);
    return at < 0 ? Vec3() : readVec3(originalVertices_, static_cast<size_t>(at));
}

void Grid3D::setVertex(const Vec2& position, const Vec3& vertex) {
    const long at = indexOf(position);
    if (at >= 0) writeVec3(vertices_, static_cast<size_t>(at), vertex);
}

// A size that a script set out of bounds keeps the mesh there is.
void Grid3D::calculateVertexPoints() {
    if (!isValidGridSize(getGridSize())) return;
    const auto columns = static_cast<size_t>(getGridSize().width);
    const auto rows = static_cast<size_t>(getGridSize().height);
    const Rect& rect = getGridRect();
    const Vec2& step = getStep();
    // Each side has one more vertex than tiles: 4 by 3 tiles need 5 * 4 = 20 vertices, so 60
    // position floats and 40 texture floats.
    const size_t count = (columns + 1) * (rows + 1);
    vertices_.assign(count * 3, 0.0f);
    texCoords_.assign(count * 2, 0.0f);
    indices_.clear();
    indices_.reserve(columns * rows * 6);
    for (size_t i = 0; i <= columns; ++i) {
        for (size_t j = 0; j <= rows; ++j) {
            const size_t at = i * (rows + 1) + j;
            const float x = rect.origin.x + step.x * static_cast<float>(i);
            const float y = rect.origin.y + step.y * static_cast<float>(j);
            writeVec3(vertices_, at * 3, Vec3(x, y, 0.0f));
            // Taken from the flat position and kept while effects move the vertex, which is what
            // makes the picture stretch with the mesh.
            textureCoordinate(x, y, &texCoords_[at * 2]);
        }
    }
    for (size_t i = 0; i < columns; ++i) {
        for (size_t j = 0; j < rows; ++j) {
            const auto a = static_cast<GLuint>(i * (rows + 1) + j), b = static_cast<GLuint>((i + 1) * (rows + 1) + j);
            // Here a + 1 and b + 1 lie one row up from a and b. Both triangles turn the same way
            // and share the edge from b to a + 1. With 3 rows, cell (0, 0) gives 0, 4, 1 and 4, 5,
            // 1.
            for (GLuint corner : {a, b, a + 1, b, b + 1, a + 1}) indices_.push_back(corner);
        }
    }
    originalVertices_ = vertices_;
}

// With the depth test where asked (the page turn's back hides what is under it).
void Grid3D::blit() {
    const bool depth = needDepthTestForBlit_ && GL::isContextAvailable();
    if (depth) {
        glEnable(GL_DEPTH_TEST);
        // With GL_LEQUAL, a fragment at the same depth as an earlier one still draws, so among
        // flat parts the later triangle shows.
        glDepthFunc(GL_LEQUAL);
    }
    GridBase::blit();
    if (depth) glDisable(GL_DEPTH_TEST);
}

// ---- TiledGrid3D ----

TiledGrid3D* TiledGrid3D::create(const Size& gridSize) {
    return createGrid<TiledGrid3D>([&](TiledGrid3D* grid) { return grid->initWithSize(gridSize); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, const Rect& rect) {
    return createGrid<TiledGrid3D>([&](TiledGrid3D* grid) { return grid->initWithSize(gridSize, rect); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped) {
    return createGrid<TiledGrid3D>([&](TiledGrid3D* grid) { return grid->initWithSize(gridSize, texture, flipped); });
}

// Tile (i, j) is the (i * rows + j)th quad: bl, br, tl, tr. A size beyond
// any grid names no tile.
long TiledGrid3D::indexOf(const Vec2& position) const {
    const float columns = getGridSize().width, rows = getGridSize().height;
    if (!(columns <= MAX_GRID_SIDE && rows <= MAX_GRID_SIDE)) return -1;
    // The upper bounds are exclusive, unlike those of Grid3D: 4 columns have tiles 0 to 3 but
    // vertices 0 to 4.
    if (!(position.x >= 0.0f && position.x < columns && position.y >= 0.0f && position.y < rows)) return -1;
    const auto i = static_cast<long>(position.x), j = static_cast<long>(position.y);
    // A tile takes 12 floats, four corners of three. With 3 rows, tile (2, 1) is number 7 and
    // starts at float 84.
    const long at = (i * static_cast<long>(rows) + j) * 12;
    return at + 11 < static_cast<long>(vertices_.size()) ? at : -1;
}

Quad3 TiledGrid3D::getTile(const Vec2& position) const {
    const long at = indexOf(position);
    if (at < 0) return Quad3{};
    const auto a = static_cast<size_t>(at);
    return Quad3{readVec3(vertices_, a), readVec3(vertices_, a + 3), readVec3(vertices_, a + 6),
                 readVec3(vertices_, a + 9)};
}

Quad3 TiledGrid3D::getOriginalTile(const Vec2& position) const {
    const long at = indexOf(position);
    if (at < 0) return Quad3{};
    const auto a = static_cast<size_t>(at);
    return Quad3{readVec3(originalVertices_, a), readVec3(originalVertices_, a + 3),
                 readVec3(originalVertices_, a + 6), readVec3(originalVertices_, a + 9)};
}

void TiledGrid3D::setTile(const Vec2& position, const Quad3& coords) {
    const long at = indexOf(position);
    if (at < 0) return;
    const auto a = static_cast<size_t>(at);
    // The corners must keep the order in which calculateVertexPoints lays them out, since the
    // indices and texture coordinates rely on it.
    writeVec3(vertices_, a, coords.bl);
    writeVec3(vertices_, a + 3, coords.br);
    writeVec3(vertices_, a + 6, coords.tl);
    writeVec3(vertices_, a + 9, coords.tr);
}

void TiledGrid3D::calculateVertexPoints() {
    // setGridSize stores its value unchecked; returning here keeps the old mesh and avoids casting
    // a negative or NaN side to size_t.
    if (!isValidGridSize(getGridSize())) return;
    const auto columns = static_cast<size_t>(getGridSize().width);
    const auto rows = static_cast<size_t>(getGridSize().height);
    const Rect& rect = getGridRect();
    const Vec2& step = getStep();
    // Shared corners are repeated for each tile: 4 by 3 tiles take 48 vertices, so 144 position
    // floats and 96 texture floats.
    vertices_.assign(columns * rows * 12, 0.0f);
    texCoords_.assign(columns * rows * 8, 0.0f);
    indices_.clear();
    indices_.reserve(columns * rows * 6);
    for (size_t i = 0; i < columns; ++i) {
        for (size_t j = 0; j < rows; ++j) {
            const size_t tile = i * rows + j;
            const float x1 = rect.origin.x + step.x * static_cast<float>(i), x2 = x1 + step.x;
            const float y1 = rect.origin.y + step.y * static_cast<float>(j), y2 = y1 + step.y;
            const float corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
            for (size_t c = 0; c < 4; ++c) {
                writeVec3(vertices_, tile * 12 + c * 3, Vec3(corners[c][0], corners[c][1], 0.0f));
                textureCoordinate(corners[c][0], corners[c][1], &texCoords_[tile * 8 + c * 2]);
            }
            const auto base = static_cast<GLuint>(tile * 4);
            // Two triangles turning the same way, bl, br, tl and br, tr, tl. Tile 2 owns vertices
            // 8 to 11 and gives 8, 9, 10 and 9, 11, 10.
            for (GLuint corner : {base, base + 1, base + 2, base + 1, base + 3, base + 2}) indices_.push_back(corner);
        }
    }
    originalVertices_ = vertices_;
}


} // namespace cocos2d
