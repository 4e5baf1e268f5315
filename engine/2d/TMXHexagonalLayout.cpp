/*
 * Turns tile counts and tile coordinates into the extent and cell corners of a hexagonal map with
 * staggered columns. The constructor derives whole-pixel steps from the tile size and side length,
 * and the other methods use nothing but those steps. tileMapExtent picks this layout or the plain
 * grid by orientation.
 */
#include "2d/TMXHexagonalLayout.h"

#include "2d/TMXMapInfo.h"

#include <cmath>

namespace cocos2d {

TMXHexagonalLayout::TMXHexagonalLayout(const Size& tileSize, int sideLength, bool evenColumnsLower)
    : evenColumnsLower_(evenColumnsLower) {
    // Clearing the lowest bit rounds down to even, so the halves below are whole. Tiles of 29x25
    // with side 10 become 28x24, with a slanted edge of 9, columns 19 apart and a half row of 12.
    const int tileWidth = static_cast<int>(tileSize.width) & ~1;
    tileHeight_ = static_cast<int>(tileSize.height) & ~1;
    sideOffset_ = (tileWidth - sideLength) / 2;
    columnWidth_ = sideOffset_ + sideLength;
    halfRow_ = tileHeight_ / 2;
}

Size TMXHexagonalLayout::extent(const Size& mapSize) const {
    const float staggered = mapSize.width > 1 ? float(halfRow_) : 0.0f;
    return Size(mapSize.width * float(columnWidth_) + float(sideOffset_),
                mapSize.height * float(tileHeight_) + staggered);
}

Vec2 TMXHexagonalLayout::cellCorner(const Vec2& tile, const Size& mapSize) const {
    const bool odd = std::fmod(std::fabs(std::floor(tile.x)), 2.0f) == 1.0f;
    const bool lower = odd != evenColumnsLower_;
    // The lower columns stand on the bottom of the extent, so the other ones are raised by half a
    // row.
    const float staggered = mapSize.width > 1 && !lower ? float(halfRow_) : 0.0f;
    return Vec2(tile.x * float(columnWidth_), (mapSize.height - tile.y - 1) * float(tileHeight_) + staggered);
}

Size tileMapExtent(int orientation, const Size& mapSize, const Size& tileSize, int hexSideLength) {
    if (orientation == TMXOrientationHex) return TMXHexagonalLayout(tileSize, hexSideLength).extent(mapSize);
    return Size(mapSize.width * tileSize.width, mapSize.height * tileSize.height);
}

} // namespace cocos2d
