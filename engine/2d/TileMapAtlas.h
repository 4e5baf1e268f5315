#pragma once

#include "2d/AtlasNode.h"
#include "resources/TgaImage.h"

#include <optional>
#include <string>

namespace cocos2d {

// A tile map drawn from an atlas of equal tiles: each pixel of a Targa map
// whose red value is not 0 shows the tile of that number, at its place from
// the bottom left. Positions outside the map (or any after releaseMap) read
// as black and change nothing.
class TileMapAtlas : public AtlasNode {
public:
    static TileMapAtlas* create(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);

    TileMapAtlas() = default;

    // False (logged) without the tile picture or the map, and for tiles of
    // no size or larger than the picture (which change nothing).
    bool initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);

    Color3B getTileAt(const Vec2& position) const;
    // Changes a tile that is not 0 (a tile cannot be made where there is none).
    void setTile(const Color3B& tile, const Vec2& position);
    void releaseMap() { map_.reset(); }

    void updateAtlasValues() override;

private:
    // The pixel's index, or -1 outside the map.
    long indexAt(const Vec2& position) const;

    std::optional<TgaImage> map_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

} // namespace cocos2d
