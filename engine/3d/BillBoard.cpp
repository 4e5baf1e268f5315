/*
 * Draws a sprite's quad turned to the visiting camera. In draw, the node's world transform and the
 * camera's give a facing matrix, which is multiplied by the projection and captured with a copy of
 * the quad in a mesh command. The renderer runs that command later, and drawNow then uploads the
 * quad and issues the GL calls. Without a visiting camera the board draws as an ordinary sprite.
 * The vertex buffer is made at the first draw and belongs to one GL context generation.
 */
#include "3d/BillBoard.h"

#include "2d/Camera.h"
#include "3d/Unlit3DProgram.h"
#include "app/Director.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cstddef>

namespace cocos2d {

namespace {

template <class Init>
BillBoard* makeBillBoard(BillBoard::Mode mode, Init&& init) {
    auto* board = new BillBoard();
    if (!init(board)) {
        delete board;
        return nullptr;
    }
    board->setMode(mode);
    board->autorelease();
    return board;
}

// The matrix is stored column by column, so column 3 starts at m[12] and holds the translation;
// columns 0 to 2 are the axes.
Vec3 matrixColumn(const Mat4& matrix, int column) {
    return Vec3(matrix.m[column * 4], matrix.m[column * 4 + 1], matrix.m[column * 4 + 2]);
}

} // namespace

BillBoard* BillBoard::create(Mode mode) {
    return makeBillBoard(mode, [](BillBoard* made) { return made->init(); });
}

BillBoard* BillBoard::create(const std::string& filename, Mode mode) {
    return makeBillBoard(mode, [&](BillBoard* made) { return made->initWithFile(filename); });
}

BillBoard* BillBoard::create(const std::string& filename, const Rect& rect, Mode mode) {
    return makeBillBoard(mode, [&](BillBoard* made) { return made->initWithFile(filename, rect); });
}

BillBoard* BillBoard::createWithTexture(Texture2D* texture, Mode mode) {
    // The null test comes first, so a null texture makes the creation fail without reaching
    // initWithTexture.
    return makeBillBoard(mode, [&](BillBoard* made) { return texture && made->initWithTexture(texture); });
}

BillBoard::BillBoard() = default;

BillBoard::~BillBoard() {
    // A buffer name means something only in the context that made it: after a context change the
    // same number could belong to another object, so it is left alone.
    if (vertexBuffer_ && GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
}

void BillBoard::setMode(Mode mode) {
    if (mode == Mode::VIEW_POINT_ORIENTED || mode == Mode::VIEW_PLANE_ORIENTED) mode_ = mode;
}

Vec3 BillBoard::anchorPlace(const Mat4& transform) const {
    const Vec2& anchor = getAnchorPointInPoints();
    return transform.transformPoint(Vec3(anchor.x, anchor.y, 0.0f));
}

// Keeps the node's place and its x and y scale but drops its rotation. With the camera unrotated
// at (0, 0, 10) and the board at the origin, towards is (0, 0, 1), side is (1, 0, 0) and up stays
// (0, 1, 0).
Mat4 BillBoard::facingTransform(const Mat4& transform, const Mat4& cameraWorld) const {
    const Vec2& anchor = getAnchorPointInPoints();
    const Vec3 place = anchorPlace(transform);
    const float scaleX = matrixColumn(transform, 0).length();
    const float scaleY = matrixColumn(transform, 1).length();
    Vec3 up = matrixColumn(cameraWorld, 1).getNormalized();
    Vec3 towards = mode_ == Mode::VIEW_PLANE_ORIENTED ? matrixColumn(cameraWorld, 2).getNormalized()
                                                      : (matrixColumn(cameraWorld, 3) - place).getNormalized();
    // The camera stands exactly at the anchor, so there is no direction to face and the node's own
    // transform is used.
    if (towards.length() == 0.0f) return transform;
    Vec3 side = up.cross(towards).getNormalized();
    // The cross product vanishes when the board lies straight along the camera's up axis; the
    // camera's own x axis then serves as the side.
    if (side.length() == 0.0f) side = matrixColumn(cameraWorld, 0).getNormalized();
    // Computed again because the camera's up need not be at right angles to towards; without this
    // the quad would be skewed.
    up = towards.cross(side);
    Mat4 facing;
    const Vec3 axes[3] = {side * scaleX, up * scaleY, towards};
    for (int column = 0; column < 3; ++column) {
        facing.m[column * 4] = axes[column].x;
        facing.m[column * 4 + 1] = axes[column].y;
        facing.m[column * 4 + 2] = axes[column].z;
        facing.m[column * 4 + 3] = 0.0f;
    }
    facing.m[12] = place.x;
    facing.m[13] = place.y;
    facing.m[14] = place.z;
    facing.m[15] = 1.0f;
    // Shifts the anchor to the origin before turning, so an anchor at (50, 50) lands exactly on
    // place and the board pivots around it.
    return facing * Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f);
}

void BillBoard::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const Camera* camera = Camera::getVisitingCamera();
    if (!camera) {
        Sprite::draw(renderer, transform, flags);
        return;
    }
    Texture2D* texture = getTexture();
    if (!renderer || !texture || !texture->getName()) return;
    updateColour();
    const Mat4 facing = facingTransform(transform, camera->getNodeToWorldTransform());
    const Mat4 modelViewProjection =
        Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * facing;
    const V3F_C4B_T2F_Quad quad = getQuad();
    // Sorted among the transparent draws by the depth of its anchor.
    meshCommand_.init(getGlobalZOrder(), true, camera->getDepthInView(Mat4::createTranslation(anchorPlace(transform))));
    meshCommand_.setCulling(false, GL_BACK);
    const GLuint name = texture->getName();
    meshCommand_.setTexture(name);
    // The matrix, quad and texture name are captured by value, so later changes to the sprite do
    // not alter this draw. The board itself is captured as a plain pointer and must outlive the
    // command's run.
    meshCommand_.func = [this, modelViewProjection, quad, name] { drawNow(modelViewProjection, quad, name); };
    renderer->addCommand(&meshCommand_);
}

// The quad as a strip (top left, bottom left, top right, bottom right).
void BillBoard::drawNow(const Mat4& modelViewProjection, const V3F_C4B_T2F_Quad& quad, GLuint texture) {
    if (!Unlit3DProgram::use(modelViewProjection, Color4F(1.0f, 1.0f, 1.0f, 1.0f), texture)) return;
    if (generation_ != GL::contextGeneration()) {
        vertexBuffer_ = 0; // made in an earlier context
        generation_ = GL::contextGeneration();
    }
    if (!vertexBuffer_) glGenBuffers(1, &vertexBuffer_);
    const BlendFunc& blend = getBlendFunc();
    GL::blendFunc(blend.src, blend.dst);
    GL::bindVertexBuffer(vertexBuffer_);
    // The whole quad is uploaded at each draw, as its corners and colours may differ from the last
    // one.
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), &quad, GL_STREAM_DRAW);
    GL::enableVertexAttribs((1u << GLProgram::VERTEX_ATTRIB_POSITION) | (1u << GLProgram::VERTEX_ATTRIB_COLOR) |
                            (1u << GLProgram::VERTEX_ATTRIB_TEX_COORD));
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    // GL_TRUE maps the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace cocos2d
