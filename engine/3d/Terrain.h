#pragma once

#include "2d/Node.h"
#include "3d/AABB.h"
#include "3d/Ray.h"
#include "3d/TerrainChunkIndices.h"
#include "base/RefPtr.h"
#include "math/Geometry.h"
#include "renderer/MeshCommand.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace cocos2d {

class Camera;
class Texture2D;

// A landscape from a height map: a grey picture (or the luminance of a
// coloured one) whose samples, spaced mapScale apart and centred on the
// node's origin, stand 0 to mapHeight x mapScale high. It draws in chunks of
// chunkSize samples, each at a level of detail by its distance from the
// camera (the three LOD distances; level n samples every 2^n samples). The
// cracks between chunks of different levels are closed as the crack-fix
// type says, and up to four detail maps show blended by the alpha map's
// four channels (one detail map alone covers everything).
class Terrain : public Node {
public:
    // How cracks between chunks of different detail are closed: SKIRT hangs
    // walls (one sample spacing times the skirt-height ratio deep) below
    // every chunk's sides; INCREASE_LOWER builds a finer chunk's side next
    // to a coarser neighbour with that neighbour's vertices, so that no
    // crack opens.
    enum class CrackFixedType { SKIRT = 0, INCREASE_LOWER = 1 };

    struct DetailMap {
        DetailMap() = default;
        DetailMap(const std::string& file, float size = 35.0f) : _detailMapSrc(file), _detailMapSize(size) {}
        std::string _detailMapSrc;
        float _detailMapSize = 35.0f;
    };

    struct TerrainData {
        static constexpr int maxDetailMaps = 4;
        Size _chunkSize{32.0f, 32.0f};
        std::string _heightMapSrc;
        std::string _alphaMapSrc;
        std::array<DetailMap, maxDetailMaps> _detailMaps;
        int _detailMapAmount = 0;
        float _mapHeight = 2.0f;
        float _mapScale = 0.1f;
        float _skirtHeightRatio = 1.0f;
    };

    // Height maps wider or higher than this many samples are refused.
    static constexpr int maxSamplesPerSide = 1025;

    // Null (with a log line) when the height map does not load.
    static Terrain* create(TerrainData& data, CrackFixedType fixType = CrackFixedType::INCREASE_LOWER);
    Terrain();
    ~Terrain() override;

    bool initHeightMap(const std::string& path);
    bool initProperties();
    bool initTextures();

    // The height of the surface under a world point (x, z), bilinear
    // between samples, in world units; 0 outside the map. The normal there
    // goes to `normal` when given.
    float getHeight(float x, float z, Vec3* normal = nullptr) const;
    float getHeight(const Vec2& position, Vec3* normal = nullptr) const { return getHeight(position.x, position.y, normal); }
    // The unit normal at a sample (clamped to the map), in the terrain's space.
    Vec3 getNormal(int pixelX, int pixelY) const;
    // The height of a sample in the terrain's space; 0 outside the map.
    float getImageHeight(int pixelX, int pixelY) const;
    float getMinHeight() const { return minHeight_; }
    float getMaxHeight() const { return maxHeight_; }
    // The first point where the ray meets the surface; (0, 0, 0) when it
    // misses.
    Vec3 getIntersectionPoint(const Ray& ray) const;
    bool getIntersectionPoint(const Ray& ray, Vec3* point) const;
    // A world point (x, z) in the height map's sample coordinates.
    Vec2 convertToTerrainSpace(const Vec2& worldSpace) const;

    void setDrawWire(bool wire) { drawWire_ = wire; }
    // Distances from the camera beyond which a chunk takes level 1, 2 and 3.
    void setLODDistance(float lod1, float lod2, float lod3);
    void setIsEnableFrustumCull(bool enabled) { frustumCull_ = enabled; }
    void setMaxDetailMapAmount(int amount);
    void setAlphaMap(Texture2D* texture);
    void setSkirtHeightRatio(float ratio);
    // Reads the height map and the textures again.
    void reload();
    void resetHeightMap(const std::string& path);

    int getSamplesWide() const { return width_; }
    int getSamplesHigh() const { return height_; }
    // The level of detail each chunk took at the last draw (row by row).
    const std::vector<int>& getChunkLevels() const { return chunkLevels_; }
    int getChunkCount() const { return static_cast<int>(chunks_.size()); }
    // The triangles a chunk drew at the last draw (none when it was culled
    // or out of range), as indices of getVertex.
    std::vector<uint32_t> getChunkIndices(int chunk) const;
    // A vertex of the terrain's mesh in its space: the grid's samples row by
    // row, then their skirt vertices below them.
    Vec3 getVertex(uint32_t index) const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    struct Chunk {
        TerrainChunkIndices::Span span;
        AABB box; // in the terrain's space
        int level = 0;
        const std::vector<uint32_t>* drawn = nullptr; // from indicesByShape_, at the last draw
    };
    // A chunk's size in samples, and its level and its sides' levels.
    using ChunkShape = std::tuple<int, int, unsigned>;

    bool loadHeights(const std::string& path);
    void buildVertices();
    void buildChunks();
    AABB chunkBox(const TerrainChunkIndices::Span& span) const;
    void updateChunkLevels(const Mat4& transform, const Vec3& eye);
    bool chunkInView(const Chunk& chunk, const Mat4& transform, const Camera* camera) const;
    // The chunk's indices for its level and its neighbours' levels.
    const std::vector<uint32_t>& chunkIndices(size_t chunk);
    // The grid vertex of the chunk's first sample, which its indices count from.
    uint32_t chunkBase(const Chunk& chunk) const;
    int neighbourLevel(size_t chunk, TerrainChunkIndices::Side side) const;
    float sampleHeight(int x, int y) const;
    Vec3 samplePosition(int x, int y) const;
    // Bilinear height at sample coordinates (u, v), with the normal.
    float heightAtSample(float u, float v, Vec3* normal) const;
    // The alpha map's name, then the detail maps', on units 0 to 4.
    MeshCommand::TextureNames textureNames() const;
    void drawNow(const Mat4& modelViewProjection, const Color4F& colour, const MeshCommand::TextureNames& textures);
    bool prepareBuffers();

    TerrainData data_;
    CrackFixedType crackFix_ = CrackFixedType::INCREASE_LOWER;
    std::vector<float> heights_;
    int width_ = 0;
    int height_ = 0;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::vector<float> vertices_;    // position (3) and alpha-map coordinate (2)
    size_t gridVertexCount_ = 0;
    std::vector<Chunk> chunks_;
    // Index lists by chunk shape, made on first use.
    std::map<ChunkShape, std::vector<uint32_t>> indicesByShape_;
    int chunksWide_ = 0;
    std::vector<int> chunkLevels_;
    std::vector<uint32_t> frameIndices_;
    std::array<float, 3> lodDistance_{64.0f, 128.0f, 192.0f};
    std::array<RefPtr<Texture2D>, TerrainData::maxDetailMaps> detailTextures_;
    RefPtr<Texture2D> alphaTexture_;
    int maxDetailMaps_ = TerrainData::maxDetailMaps;
    bool drawWire_ = false;
    bool frustumCull_ = true;
    bool verticesDirty_ = true;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    unsigned int generation_ = 0;
    MeshCommand command_;
};

} // namespace cocos2d
