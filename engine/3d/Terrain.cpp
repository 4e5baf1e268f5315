/*
 * Turns a height image into a ground mesh, draws it in chunks at four levels of detail, and
 * answers height, normal and ray queries from the same samples. Loading fills heights_, from which
 * buildVertices makes the vertex array and buildChunks the spans and boxes, in that order. A draw
 * picks the levels, culls, joins cached index lists into frameIndices_ and queues a command;
 * drawNow uploads and draws when that command runs. The queries read heights_ on the CPU and need
 * no GL buffers. Sample, local and world coordinates differ, and samplePosition and
 * convertToTerrainSpace pass between them.
 */
#include "3d/Terrain.h"

#include "2d/Camera.h"
#include "3d/ImagePixels.h"
#include "app/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr char terrainProgramKey[] = "engine.terrain";
// Position x, y, z, then the map coordinates u, v. buildVertices, getVertex and the attribute
// pointers in drawNow all rely on this layout.
constexpr int terrainFloatsPerVertex = 5;
// Level n draws every 2^n-th sample, so the steps are 1, 2, 4 and 8. The count is one more than
// the entries of lodDistance_ and is also the number base of the shape key in chunkIndices.
constexpr int terrainLevels = 4;

// v_ground is the position in the terrain's own space, so the detail pattern stays fixed to the
// ground when the node moves. The alpha map is instead stretched once over the whole terrain
// through u and v.
constexpr char terrainVertexSource[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
varying vec2 v_alphaCoord;
varying vec2 v_ground;
void main() {
    gl_Position = u_modelViewProjection * a_position;
    v_alphaCoord = a_texCoord;
    v_ground = a_position.xz;
}
)";

// No detail map: white; one without an alpha map: that one; else the
// detail maps weighted by the alpha map's red, green, blue and alpha.
constexpr char terrainFragmentSource[] = R"(
uniform vec4 u_color;
uniform float u_detailCount;
uniform float u_hasAlpha;
uniform vec4 u_detailSize;
uniform sampler2D u_alpha;
uniform sampler2D u_detail0;
uniform sampler2D u_detail1;
uniform sampler2D u_detail2;
uniform sampler2D u_detail3;
varying vec2 v_alphaCoord;
varying vec2 v_ground;
void main() {
    vec4 base = vec4(1.0);
    if (u_detailCount > 0.5) {
        vec4 d0 = texture2D(u_detail0, v_ground / u_detailSize.x);
        if (u_hasAlpha < 0.5) {
            base = d0;
        } else {
            vec4 weight = texture2D(u_alpha, v_alphaCoord);
            base = d0 * weight.r;
            if (u_detailCount > 1.5) base += texture2D(u_detail1, v_ground / u_detailSize.y) * weight.g;
            if (u_detailCount > 2.5) base += texture2D(u_detail2, v_ground / u_detailSize.z) * weight.b;
            if (u_detailCount > 3.5) base += texture2D(u_detail3, v_ground / u_detailSize.w) * weight.a;
            base.a = 1.0;
        }
    }
    gl_FragColor = base * u_color;
}
)";

// A program that fails to build is not cached, so the next draw tries again and callers must
// handle null.
GLProgram* terrainProgram() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    if (GLProgram* cached = cache->getGLProgram(terrainProgramKey)) return cached;
    GLProgram* made = GLProgram::createWithByteArrays(terrainVertexSource, terrainFragmentSource);
    if (made) cache->addGLProgram(made, terrainProgramKey);
    return made;
}

// The weights add up to 1, so a grey pixel keeps its value; the alpha channel plays no part.
float heightSampleLuminance(const uint8_t* rgba) { return 0.299f * rgba[0] + 0.587f * rgba[1] + 0.114f * rgba[2]; }

// A ray meets the terrain's box in at most this many steps of its march.
constexpr float rayMarchSteps = 100000.0f;

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the ray enters and leaves the box, by slabs; false when it misses.
bool rayThroughBox(const Vec3& origin, const Vec3& direction, const AABB& box, float* enter, float* leave) {
    // Starting at 0 keeps the part of the line behind the origin out, and makes an origin inside
    // the box enter at 0.
    float low = 0.0f;
    float high = std::numeric_limits<float>::max();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box._min.x, box._min.y, box._min.z};
    const float hi[3] = {box._max.x, box._max.y, box._max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it only has to lie between
        // them; dividing by the tiny component is avoided.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        // For an origin at y 10, a direction of -1 and a box from 0 to 4, a is 10 and b is 6;
        // swapped, the ray is between these faces from 6 to 10.
        float a = (lo[axis] - o[axis]) / d[axis];
        float b = (hi[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
        if (!(low <= high)) return false;
    }
    *enter = low;
    *leave = high;
    return true;
}

} // namespace

Terrain* Terrain::create(TerrainData& data, CrackFixedType fixType) {
    auto* terrain = new Terrain();
    terrain->data_ = data;
    // A number that names no type (from a script) closes the cracks the default way.
    terrain->crackFix_ = fixType == CrackFixedType::SKIRT ? CrackFixedType::SKIRT : CrackFixedType::INCREASE_LOWER;
    // The height map is the one part a terrain cannot do without. The object is not in the
    // autorelease pool yet, so a failure deletes it directly. Textures that do not load are no
    // failure here.
    if (!terrain->initHeightMap(data._heightMapSrc)) {
        delete terrain;
        return nullptr;
    }
    terrain->initProperties();
    terrain->initTextures();
    terrain->autorelease();
    return terrain;
}

Terrain::Terrain() = default;

// Buffer names mean something only in the context that made them. After a context change the same
// numbers may belong to other objects, so they are then dropped without a delete.
Terrain::~Terrain() {
    if (GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    }
}

// The path is stored only after the image has loaded, so a failed switch to another map leaves the
// old heights, chunks and path in use, and reload() goes back to the old file.
bool Terrain::initHeightMap(const std::string& path) {
    if (!loadHeights(path)) return false;
    data_._heightMapSrc = path;
    buildVertices();
    buildChunks();
    return true;
}

bool Terrain::loadHeights(const std::string& path) {
    RefPtr<Image> image(new Image());
    image->release(); // the holder keeps the one reference
    if (!image->initWithImageFile(path)) {
        log("Terrain: cannot load the height map \"%s\"", path.c_str());
        return false;
    }
    const int wide = image->getWidth();
    const int high = image->getHeight();
    // Two samples a side are the least that form a cell; buildVertices also divides by the side
    // minus one.
    if (wide < 2 || high < 2 || wide > maxSamplesPerSide || high > maxSamplesPerSide) {
        log("Terrain: the height map \"%s\" must be 2 to %d samples a side", path.c_str(), maxSamplesPerSide);
        return false;
    }
    const std::vector<uint8_t> pixels = imageRGBAPixels(*image.get());
    if (pixels.empty()) return false;
    // No member changes before this point, so a refused image leaves the present terrain whole.
    width_ = wide;
    height_ = high;
    heights_.resize(static_cast<size_t>(wide) * static_cast<size_t>(high));
    for (size_t i = 0; i < heights_.size(); ++i) {
        // The map scale stretches heights as well as the ground plane. A grey of 51 with a map
        // height of 100 and a scale of 2 gives 51 / 255 * 100 * 2 = 40.
        heights_[i] = heightSampleLuminance(&pixels[i * 4]) / 255.0f * data_._mapHeight * data_._mapScale;
    }
    // The range bounds the box that getIntersectionPoint marches through, so it must follow every
    // change of the heights.
    const auto range = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = *range.first;
    maxHeight_ = *range.second;
    return true;
}

bool Terrain::initProperties() {
    setLODDistance(64.0f, 128.0f, 192.0f);
    return true;
}

bool Terrain::initTextures() {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // The shader divides ground positions by the detail size, which gives coordinates far outside
    // 0 to 1; repeating is what tiles the map.
    const Texture2D::TexParams repeat{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    const int amount = std::clamp(data_._detailMapAmount, 0, TerrainData::maxDetailMaps);
    for (int i = 0; i < TerrainData::maxDetailMaps; ++i) {
        // Slots past the amount are emptied too, so a reload leaves no earlier texture behind.
        detailTextures_[i] = nullptr;
        if (i >= amount) continue;
        if (Texture2D* texture = cache->addImage(data_._detailMaps[i]._detailMapSrc)) {
            texture->setTexParameters(repeat);
            detailTextures_[i] = texture;
        }
    }
    alphaTexture_ = data_._alphaMapSrc.empty() ? nullptr : cache->addImage(data_._alphaMapSrc);
    return true;
}

// Clamping lets getNormal ask for neighbours beyond the border and get the edge sample. Samples
// lie row by row, the order the grid vertices share.
float Terrain::sampleHeight(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return heights_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Centres the map on the node's origin: with 5 samples and a scale of 2, x runs from -4 for sample
// 0 to 4 for sample 4. The height is used as it is because loadHeights has already scaled it.
Vec3 Terrain::samplePosition(int x, int y) const {
    const float scale = data_._mapScale;
    return Vec3((x - (width_ - 1) / 2.0f) * scale, sampleHeight(x, y), (y - (height_ - 1) / 2.0f) * scale);
}

// Stores the grid twice: the surface first, then the same points lowered by the skirt depth. The
// lowered twin of vertex i is vertex i + gridVertexCount_, the offset chunkIndices hands to
// appendSkirts.
void Terrain::buildVertices() {
    gridVertexCount_ = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    vertices_.assign(gridVertexCount_ * 2 * terrainFloatsPerVertex, 0.0f);
    const float skirtDepth = data_._skirtHeightRatio * data_._mapScale;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
            const Vec3 p = samplePosition(x, y);
            const float u = x / static_cast<float>(width_ - 1);
            const float v = y / static_cast<float>(height_ - 1);
            const float grid[terrainFloatsPerVertex] = {p.x, p.y, p.z, u, v};
            const float skirt[terrainFloatsPerVertex] = {p.x, p.y - skirtDepth, p.z, u, v};
            std::copy(grid, grid + terrainFloatsPerVertex, &vertices_[index * terrainFloatsPerVertex]);
            std::copy(skirt, skirt + terrainFloatsPerVertex,
                      &vertices_[(gridVertexCount_ + index) * terrainFloatsPerVertex]);
        }
    }
    // Only marks the data; the upload waits for prepareBuffers, so this can run without a GL
    // context.
    verticesDirty_ = true;
}

void Terrain::buildChunks() {
    // Each chunk's drawn pointer refers to a list inside indicesByShape_, so the chunks and the
    // lists have to go together. The lists also hold the old row width in their indices.
    chunks_.clear();
    indicesByShape_.clear();
    const float wanted[2] = {data_._chunkSize.width, data_._chunkSize.height};
    int size[2];
    for (int axis = 0; axis < 2; ++axis) {
        const int samples = axis == 0 ? width_ : height_;
        // A size that is not finite or is below 1 falls back to 32 samples, and both cases are
        // capped at the map's cell count. A wanted size of 16.7 becomes 16, so the loops below
        // always advance by at least 1.
        size[axis] = std::isfinite(wanted[axis]) && wanted[axis] >= 1.0f
                         ? static_cast<int>(std::min(wanted[axis], static_cast<float>(samples - 1)))
                         : std::min(32, samples - 1);
    }
    // The cell count divided by the chunk size, rounded up, which must match the inner loop below.
    // For 66 samples and a size of 32 it is 64 / 32 + 1 = 3, with spans 0 to 32, 32 to 64 and 64
    // to 65.
    chunksWide_ = (width_ - 2) / size[0] + 1;
    for (int y0 = 0; y0 < height_ - 1; y0 += size[1]) {
        for (int x0 = 0; x0 < width_ - 1; x0 += size[0]) {
            Chunk chunk;
            // A span includes both ends, so neighbours share a row of samples and the surface has
            // no gap between them. The last chunk of a row or column may be smaller.
            chunk.span = {x0, y0, std::min(x0 + size[0], width_ - 1), std::min(y0 + size[1], height_ - 1)};
            chunk.box = chunkBox(chunk.span);
            chunks_.push_back(std::move(chunk));
        }
    }
    chunkLevels_.assign(chunks_.size(), 0);
}

AABB Terrain::chunkBox(const TerrainChunkIndices::Span& span) const {
    Vec3 low = samplePosition(span.x0, span.y0);
    Vec3 high = samplePosition(span.x1, span.y1);
    // The corners settle x and z only. The height range needs every sample of the span, since a
    // peak can lie anywhere inside it.
    low.y = high.y = sampleHeight(span.x0, span.y0);
    for (int y = span.y0; y <= span.y1; ++y) {
        for (int x = span.x0; x <= span.x1; ++x) {
            low.y = std::min(low.y, sampleHeight(x, y));
            high.y = std::max(high.y, sampleHeight(x, y));
        }
    }
    return AABB(low, high);
}

// The chunk's grid at its level's step. Next to a coarser neighbour a side
// takes the neighbour's step (INCREASE_LOWER); else every side keeps the
// chunk's step and hangs a skirt (SKIRT). The lists are made once per chunk
// size and shape, with indices from the chunk's first sample.
const std::vector<uint32_t>& Terrain::chunkIndices(size_t index) {
    const Chunk& chunk = chunks_[index];
    std::array<int, 4> sideLevels;
    // Packs the chunk's level and its four side levels as base 4 digits, sides in the order of
    // their enum values. Level 1 with sides 1, 2, 1, 1 goes 1, 5, 22, 89, 357, so different shapes
    // get different numbers.
    unsigned shape = static_cast<unsigned>(chunk.level);
    for (int side = 0; side < 4; ++side) {
        const int neighbour = neighbourLevel(index, static_cast<TerrainChunkIndices::Side>(side));
        sideLevels[static_cast<size_t>(side)] =
            crackFix_ == CrackFixedType::INCREASE_LOWER ? std::max(chunk.level, neighbour) : chunk.level;
        shape = shape * terrainLevels + static_cast<unsigned>(sideLevels[static_cast<size_t>(side)]);
    }
    // The span is moved to start at 0, 0 so that chunks of equal size can share a list. The size
    // is part of the key because chunks at the far edges can be smaller.
    const TerrainChunkIndices::Span local{0, 0, chunk.span.x1 - chunk.span.x0, chunk.span.y1 - chunk.span.y0};
    const ChunkShape key{local.x1, local.y1, shape};
    auto found = indicesByShape_.find(key);
    if (found != indicesByShape_.end()) return found->second;
    std::array<int, 4> sideSteps;
    for (size_t side = 0; side < 4; ++side) sideSteps[side] = 1 << sideLevels[side];
    const int step = 1 << chunk.level;
    std::vector<uint32_t> indices = TerrainChunkIndices::build(local, width_, step, sideSteps);
    if (crackFix_ == CrackFixedType::SKIRT) {
        TerrainChunkIndices::appendSkirts(local, width_, step, static_cast<uint32_t>(gridVertexCount_), indices);
    }
    return indicesByShape_.emplace(key, std::move(indices)).first->second;
}

// Added to a shared list's indices to reach the chunk's own place. With rows of 129 samples, a
// chunk starting at 32, 64 has the base 64 * 129 + 32 = 8288. Skirt indices shift by the same
// amount, as the second grid has the same layout.
uint32_t Terrain::chunkBase(const Chunk& chunk) const {
    return static_cast<uint32_t>(static_cast<size_t>(chunk.span.y0) * static_cast<size_t>(width_) +
                                 static_cast<size_t>(chunk.span.x0));
}

// The level of the chunk beyond that side; the chunk's own at the map's edge.
int Terrain::neighbourLevel(size_t index, TerrainChunkIndices::Side side) const {
    // Relies on buildChunks storing chunks row by row with chunksWide_ in each row.
    const int column = static_cast<int>(index) % chunksWide_;
    const int row = static_cast<int>(index) / chunksWide_;
    const int rows = static_cast<int>(chunks_.size()) / chunksWide_;
    int x = column;
    int y = row;
    switch (side) {
    case TerrainChunkIndices::LOW_Y: --y; break;
    case TerrainChunkIndices::HIGH_Y: ++y; break;
    case TerrainChunkIndices::LOW_X: --x; break;
    case TerrainChunkIndices::HIGH_X: ++x; break;
    }
    if (x < 0 || y < 0 || x >= chunksWide_ || y >= rows) return chunks_[index].level;
    return chunks_[static_cast<size_t>(y * chunksWide_ + x)].level;
}

// Gives the triangles of the last draw as indices into the whole vertex array, ready for
// getVertex. The result is empty for a number out of range and for a chunk that was culled or not
// drawn yet.
std::vector<uint32_t> Terrain::getChunkIndices(int chunk) const {
    std::vector<uint32_t> indices;
    if (chunk < 0 || static_cast<size_t>(chunk) >= chunks_.size()) return indices;
    const Chunk& drawn = chunks_[static_cast<size_t>(chunk)];
    if (!drawn.drawn) return indices;
    for (uint32_t local : *drawn.drawn) indices.push_back(local + chunkBase(drawn));
    return indices;
}

// Indices from gridVertexCount_ up give skirt vertices; one past the array gives the zero vector.
Vec3 Terrain::getVertex(uint32_t index) const {
    const size_t at = static_cast<size_t>(index) * terrainFloatsPerVertex;
    if (at + 2 >= vertices_.size()) return Vec3();
    return Vec3(vertices_[at], vertices_[at + 1], vertices_[at + 2]);
}

float Terrain::getImageHeight(int pixelX, int pixelY) const {
    if (pixelX < 0 || pixelY < 0 || pixelX >= width_ || pixelY >= height_) return 0.0f;
    return sampleHeight(pixelX, pixelY);
}

// Takes the slope from the samples on either side, two samples apart, hence the 2 in the y part.
// Level ground gives (0, 1, 0); with a scale of 1, left 0 and right 2 give (-2, 2, 0) before
// normalizing, leaning away from the rise.
Vec3 Terrain::getNormal(int pixelX, int pixelY) const {
    const float left = sampleHeight(pixelX - 1, pixelY);
    const float right = sampleHeight(pixelX + 1, pixelY);
    const float down = sampleHeight(pixelX, pixelY - 1);
    const float up = sampleHeight(pixelX, pixelY + 1);
    return Vec3(left - right, 2.0f * data_._mapScale, down - up).getNormalized();
}

float Terrain::heightAtSample(float u, float v, Vec3* normal) const {
    // Written as a negated positive test so that NaN is refused as well. The normal is left
    // untouched in that case.
    if (!(u >= 0.0f && v >= 0.0f && u <= width_ - 1 && v <= height_ - 1)) return 0.0f;
    // The cell stops one short of the last sample, so a point exactly on the far edge uses the
    // last cell with a fraction of 1 and does not read past it.
    const int x = std::min(static_cast<int>(u), width_ - 2);
    const int y = std::min(static_cast<int>(v), height_ - 2);
    const float fx = u - x;
    const float fy = v - y;
    // Generic so that the same weights blend both heights and normals. With 0 on the left, 4 on
    // the right and fx 0.25, the result is 1 whatever fy is.
    auto mix = [fx, fy](auto h00, auto h10, auto h01, auto h11) {
        return (h00 * (1.0f - fx) + h10 * fx) * (1.0f - fy) + (h01 * (1.0f - fx) + h11 * fx) * fy;
    };
    if (normal) {
        *normal = mix(getNormal(x, y), getNormal(x + 1, y), getNormal(x, y + 1), getNormal(x + 1, y + 1)).getNormalized();
    }
    return mix(sampleHeight(x, y), sampleHeight(x + 1, y), sampleHeight(x, y + 1), sampleHeight(x + 1, y + 1));
}

// The second component of the argument is world z. The result is in samples, undoing
// samplePosition: with 5 samples and a scale of 2, local x 4 becomes 4 / 2 + 2 = 4.
Vec2 Terrain::convertToTerrainSpace(const Vec2& worldSpace) const {
    const Vec3 local = getNodeToWorldTransform().getInversed().transformPoint(Vec3(worldSpace.x, 0.0f, worldSpace.y));
    return Vec2(local.x / data_._mapScale + (width_ - 1) / 2.0f, local.z / data_._mapScale + (height_ - 1) / 2.0f);
}

float Terrain::getHeight(float x, float z, Vec3* normal) const {
    const Vec2 sample = convertToTerrainSpace(Vec2(x, z));
    Vec3 localNormal;
    const float localHeight = heightAtSample(sample.x, sample.y, &localNormal);
    // Needed besides the test in heightAtSample, whose 0 would otherwise be carried through the
    // world transform as if it were ground. The caller's normal is not written outside the map.
    if (!(sample.x >= 0.0f && sample.y >= 0.0f && sample.x <= width_ - 1 && sample.y <= height_ - 1)) return 0.0f;
    const Mat4 world = getNodeToWorldTransform();
    const Vec3 local((sample.x - (width_ - 1) / 2.0f) * data_._mapScale, localHeight,
                     (sample.y - (height_ - 1) / 2.0f) * data_._mapScale);
    if (normal) *normal = world.transformVector(localNormal).getNormalized();
    return world.transformPoint(local).y;
}

// Marches through the terrain's box in local space until a point is at or below the ground, then
// halves the last step to refine the hit. The point is written only when true is returned.
bool Terrain::getIntersectionPoint(const Ray& ray, Vec3* point) const {
    const Mat4 world = getNodeToWorldTransform();
    const Mat4 toLocal = world.getInversed();
    const Vec3 origin = toLocal.transformPoint(ray._origin);
    // Not normalized, so distances along the ray count in lengths of this vector; the step below
    // divides by its length to make up for it.
    const Vec3 direction = toLocal.transformVector(ray._direction);
    const Vec3 corner = samplePosition(width_ - 1, height_ - 1);
    const Vec3 start = samplePosition(0, 0);
    const AABB box(Vec3(start.x, minHeight_, start.z), Vec3(corner.x, maxHeight_, corner.z));
    float enter = 0.0f;
    float leave = 0.0f;
    if (!isFinite(origin) || !isFinite(direction) || direction.length() == 0.0f ||
        !rayThroughBox(origin, direction, box, &enter, &leave)) {
        return false;
    }
    auto below = [&](float t) {
        const Vec3 p = origin + direction * t;
        return p.y <= heightAtSample(p.x / data_._mapScale + (width_ - 1) / 2.0f,
                                     p.z / data_._mapScale + (height_ - 1) / 2.0f, nullptr);
    };
    // The march counts its steps: far from the origin a float distance no
    // longer grows by a small step.
    const float span = leave - enter;
    // A quarter of a sample's spacing, unless that would take more than the allowed steps. With a
    // scale of 2 and a direction of length 1 the step is 0.5, and a span of 100 takes 200 steps.
    const float step = std::max(span / rayMarchSteps, data_._mapScale * 0.25f / direction.length());
    // The limit is applied before the cast, as a float too large for an int has no defined
    // conversion.
    const int steps = step > 0.0f ? static_cast<int>(std::min(std::ceil(span / step), rayMarchSteps)) : 0;
    float previous = enter;
    for (int i = 0; i <= steps; ++i) {
        // The last step lands exactly on the exit, whatever rounding did to the sum.
        const float at = i == steps ? leave : std::min(enter + step * static_cast<float>(i), leave);
        if (below(at)) {
            // high stays at or below the ground throughout, so the point returned is never above
            // it. If the entry point itself is already below, low equals high and the entry is the
            // hit.
            float low = previous;
            float high = at;
            for (int i = 0; i < 24; ++i) {
                const float middle = (low + high) / 2.0f;
                (below(middle) ? high : low) = middle;
            }
            *point = world.transformPoint(origin + direction * high);
            return true;
        }
        previous = at;
    }
    return false;
}

// A miss gives the zero vector, which a hit at the world's origin would give too; the overload
// with the bool tells them apart.
Vec3 Terrain::getIntersectionPoint(const Ray& ray) const {
    Vec3 point;
    return getIntersectionPoint(ray, &point) ? point : Vec3();
}

// Distances that do not rise in order are refused as a set and the old ones stay. Two equal
// distances are allowed and simply leave out the level between them.
void Terrain::setLODDistance(float lod1, float lod2, float lod3) {
    if (!(lod1 >= 0.0f && lod2 >= lod1 && lod3 >= lod2)) return; // also refuses NaN
    lodDistance_ = {lod1, lod2, lod3};
}

void Terrain::setMaxDetailMapAmount(int amount) { maxDetailMaps_ = std::clamp(amount, 0, TerrainData::maxDetailMaps); }

// Lasts until reload(), which takes the alpha map named in the data again.
void Terrain::setAlphaMap(Texture2D* texture) { alphaTexture_ = texture; }

void Terrain::setSkirtHeightRatio(float ratio) {
    if (!std::isfinite(ratio)) return;
    data_._skirtHeightRatio = ratio;
    // Only the lowered copy moves; the vertex numbering stays, so the chunks and their index lists
    // remain valid.
    buildVertices();
}

// If the height map no longer loads, the present ground stays, while the textures are fetched
// again either way.
void Terrain::reload() {
    if (loadHeights(data_._heightMapSrc)) {
        buildVertices();
        buildChunks();
    }
    initTextures();
}

void Terrain::resetHeightMap(const std::string& path) { initHeightMap(path); }

void Terrain::updateChunkLevels(const Mat4& transform, const Vec3& eye) {
    for (size_t i = 0; i < chunks_.size(); ++i) {
        const float distance = (transform.transformPoint(chunks_[i].box.getCenter()) - eye).length();
        // The level is the number of distances reached, up to 3. With the defaults of 64, 128 and
        // 192, a chunk centre 130 away gets level 2 and draws every fourth sample.
        int level = 0;
        while (level < terrainLevels - 1 && distance >= lodDistance_[static_cast<size_t>(level)]) ++level;
        chunks_[i].level = chunkLevels_[i] = level;
    }
}

bool Terrain::chunkInView(const Chunk& chunk, const Mat4& transform, const Camera* camera) const {
    if (!frustumCull_ || !camera) return true;
    const AABB worldBox = chunk.box.transformed(transform);
    return camera->isVisibleInFrustum(&worldBox);
}

void Terrain::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const Camera* camera = Camera::getVisitingCamera();
    if (!renderer || chunks_.empty()) return;
    // Every chunk gets its level before any list is chosen, culled ones included, because
    // chunkIndices looks at the neighbours' levels. Without a camera, distances are measured from
    // the world's origin.
    updateChunkLevels(transform, camera ? camera->getNodeToWorldTransform().transformPoint(Vec3()) : Vec3());
    frameIndices_.clear();
    for (size_t i = 0; i < chunks_.size(); ++i) {
        // Cleared before the culling test, so that a chunk skipped now does not report the
        // triangles of an earlier draw.
        chunks_[i].drawn = nullptr;
        if (!chunkInView(chunks_[i], transform, camera)) continue;
        const std::vector<uint32_t>& indices = chunkIndices(i);
        chunks_[i].drawn = &indices;
        const uint32_t base = chunkBase(chunks_[i]);
        for (uint32_t local : indices) frameIndices_.push_back(local + base);
    }
    if (frameIndices_.empty()) return;
    const Color3B& colour = getDisplayedColor();
    const Color4F tint(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, getDisplayedOpacity() / 255.0f);
    // Computed now and captured by value, so the command does not depend on what the matrix stack
    // holds when it runs.
    const Mat4 modelViewProjection =
        Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * transform;
    command_.init(getGlobalZOrder(), false, 0.0f);
    command_.setCulling(true, GL_BACK);
    const MeshCommand::TextureNames textures = textureNames();
    command_.setTextures(textures);
    // The command reads this object's buffers, textures and frameIndices_ when it runs, so the
    // terrain has to live until then.
    command_.func = [this, modelViewProjection, tint, textures] { drawNow(modelViewProjection, tint, textures); };
    renderer->addCommand(&command_);
}

// Leaves both buffers bound, which drawNow needs for its attribute pointers and for
// glDrawElements. Vertices are uploaded only after a change or in a new context; indices are
// uploaded each time, as they depend on the view.
bool Terrain::prepareBuffers() {
    if (generation_ != GL::contextGeneration()) {
        vertexBuffer_ = indexBuffer_ = 0; // made in an earlier context
        generation_ = GL::contextGeneration();
        verticesDirty_ = true;
    }
    if (!vertexBuffer_) glGenBuffers(1, &vertexBuffer_);
    if (!indexBuffer_) glGenBuffers(1, &indexBuffer_);
    GL::bindVertexBuffer(vertexBuffer_);
    if (verticesDirty_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                     GL_STATIC_DRAW);
        verticesDirty_ = false;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameIndices_.size() * sizeof(uint32_t)),
                 frameIndices_.data(), GL_STREAM_DRAW);
    return vertexBuffer_ && indexBuffer_;
}

// Entry 0 is the alpha map and the detail maps follow from 1, with 0 for a map that is not there.
// drawNow binds each entry to the unit of the same number, so its sampler list must keep this
// order.
MeshCommand::TextureNames Terrain::textureNames() const {
    static_assert(TerrainData::maxDetailMaps + 1 <= MeshCommand::maxTextures, "a command lists every map");
    MeshCommand::TextureNames names{alphaTexture_ ? alphaTexture_->getName() : 0};
    for (int i = 0; i < TerrainData::maxDetailMaps; ++i) {
        names[static_cast<size_t>(i) + 1] = detailTextures_[i] ? detailTextures_[i]->getName() : 0;
    }
    return names;
}

void Terrain::drawNow(const Mat4& modelViewProjection, const Color4F& colour,
                      const MeshCommand::TextureNames& textures) {
    GLProgram* program = terrainProgram();
    if (!program || !program->getProgram() || !prepareBuffers()) return;
    // Counts the filled slots from the first up to the first gap or the set maximum, because the
    // shader is given only a count and reads that many leading maps.
    int detailCount = 0;
    while (detailCount < maxDetailMaps_ && detailTextures_[detailCount]) ++detailCount;
    program->use();
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation("u_modelViewProjection"),
                                             modelViewProjection.m, 1);
    program->setUniformLocationWith4f(program->getUniformLocation("u_color"), colour.r, colour.g, colour.b, colour.a);
    program->setUniformLocationWith1f(program->getUniformLocation("u_detailCount"), static_cast<float>(detailCount));
    program->setUniformLocationWith1f(program->getUniformLocation("u_hasAlpha"), alphaTexture_ ? 1.0f : 0.0f);
    program->setUniformLocationWith4f(program->getUniformLocation("u_detailSize"), data_._detailMaps[0]._detailMapSize,
                                      data_._detailMaps[1]._detailMapSize, data_._detailMaps[2]._detailMapSize,
                                      data_._detailMaps[3]._detailMapSize);
    const char* samplers[] = {"u_alpha", "u_detail0", "u_detail1", "u_detail2", "u_detail3"};
    for (int unit = 0; unit < 5; ++unit) program->setUniformLocationWith1i(program->getUniformLocation(samplers[unit]), unit);
    for (size_t unit = 0; unit < textures.size(); ++unit) GL::bindTexture2DN(static_cast<GLuint>(unit), textures[unit]);
    // Replaces what is in the colour buffer, so the opacity in the tint is written out as alpha
    // and does not blend the ground with what lies behind.
    GL::blendFunc(GL_ONE, GL_ZERO);
    GL::enableVertexAttribs((1u << GLProgram::VERTEX_ATTRIB_POSITION) | (1u << GLProgram::VERTEX_ATTRIB_TEX_COORD));
    constexpr GLsizei stride = terrainFloatsPerVertex * sizeof(float);
    // The pointers are byte offsets into the bound vertex buffer: a vertex takes 20 bytes, and its
    // map coordinates start at byte 12.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(3 * sizeof(float)));
    // The polygon mode is global GL state, so it is set back to filled right after the draw;
    // otherwise later draws would come out as lines too.
    if (drawWire_) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frameIndices_.size()), GL_UNSIGNED_INT, nullptr);
    if (drawWire_) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    GL::bindTexture2DN(0, 0);
}

} // namespace cocos2d
