#pragma once

#include "2d/SpriteBatchNode.h"
#include "2d/TMXHexagonalLayout.h"
#include "2d/TMXTilesetInfo.h"
#include "base/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

class Sprite;
class TMXLayerInfo;
class TMXMapInfo;

// One tile layer of a map, drawn from one tileset's texture: each tile a
// quad with its flips, its bottom-left corner on its cell's, shifted by the
// tileset's tile offset, drawn in the map editor's order (TMXDrawOrder).
// Turned about its diagonal (on maps that are not hexagonal) a tile shows
// its picture turned, as wide as the picture is high. On hexagonal maps the
// diagonal flag and the fourth flag bit turn a tile clockwise about its
// centre by 60 and 120 degrees (after its mirroring), as the map editor
// draws it. A GID that is not in the layer's tileset is not drawn (logged
// once). A tile asked for with getTileAt becomes a sprite child, the same
// one each time, which then draws the tile. Positions are tile coordinates
// from the top left; one outside the layer (or any after releaseMap) reads
// as no tile and changes nothing.
class TMXLayer : public SpriteBatchNode {
public:
    static TMXLayer* create(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map);
    // As create, but the layer description's tiles move into the node
    // (the description is left without tiles) instead of being copied.
    static TMXLayer* createTakingTiles(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map);

    TMXLayer() = default;
    ~TMXLayer() override;

    bool initWithTilesetInfo(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map);

    // The GID without its flag bits (0 for none); the flag bits go to `flags`.
    uint32_t getTileGIDAt(const Vec2& position, TMXTileFlags* flags = nullptr);
    // The tile's bottom-left corner in the layer's space.
    Vec2 getPositionAt(const Vec2& position) const;
    // Sets the tile (GID 0 removes it); the flags replace the GID's own bits.
    void setTileGID(uint32_t gid, const Vec2& position);
    void setTileGID(uint32_t gid, const Vec2& position, TMXTileFlags flags);
    void removeTileAt(const Vec2& position);
    // The tile's sprite, made on first request; null where there is no tile.
    Sprite* getTileAt(const Vec2& position);
    // Drops the tile array: every later tile call finds no tile.
    void releaseMap();
    // Lays the tiles out again (after the layer's settings changed).
    void setupTiles();

    // The GIDs row by row from the top, flip bits kept (empty after releaseMap).
    const std::vector<uint32_t>& getTiles() const { return tiles_; }

    const std::string& getLayerName() const { return layerName_; }
    void setLayerName(const std::string& name) { layerName_ = name; }
    // Sizes beyond the map reader's limits are refused (TMXSizeCheck).
    const Size& getLayerSize() const { return layerSize_; }
    void setLayerSize(const Size& size);
    const Size& getMapTileSize() const { return mapTileSize_; }
    void setMapTileSize(const Size& size);
    int getLayerOrientation() const { return layerOrientation_; }
    void setLayerOrientation(int orientation) { layerOrientation_ = orientation; }
    TMXTilesetInfo* getTileSet() const { return tileset_; }
    void setTileSet(TMXTilesetInfo* tileset);
    ValueMap& getProperties() { return properties_; }
    void setProperties(const ValueMap& properties) { properties_ = properties; }
    Value getProperty(const std::string& name) const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    bool initWithTiles(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map, std::vector<uint32_t> tiles);
    // The tile's index in the array, or -1 outside the layer.
    long indexAt(const Vec2& position) const;
    Vec2 positionOfIndex(long index) const;
    TMXHexagonalLayout hexagonalLayout() const;
    // Where the centre of a tile's image of that size goes: its cell's
    // corner, shifted by the tileset's offset.
    Vec2 tileCentre(long index, const Size& size) const;
    // The size a tile's rectangle of the texture is drawn at, before any turn.
    static Size tileSizeOf(const Rect& rect);
    // The size the tile's image shows at: turned about its diagonal, as wide
    // as it is high.
    Size shownSize(const Rect& rect, uint32_t gid) const;
    V3F_C4B_T2F_Quad quadFor(long index, uint32_t gid) const;
    void placeSprite(Sprite* sprite, long index, uint32_t gid) const;
    void rebuildQuads();

    std::string layerName_;
    Size layerSize_;
    Size mapTileSize_;
    int layerOrientation_ = 0;
    int hexSideLength_ = 0;
    bool evenColumnsLower_ = false;
    int renderOrder_ = 0; // a TMXRenderOrder value
    TMXTilesetInfo* tileset_ = nullptr;
    ValueMap properties_;
    std::vector<uint32_t> tiles_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    bool quadsDirty_ = true;
    ssize_t builtSprites_ = 0;
    uint8_t builtOpacity_ = 255;
    bool foreignGidLogged_ = false;
    QuadCommand tilesCommand_;
};

} // namespace cocos2d
