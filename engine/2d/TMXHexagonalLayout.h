#pragma once

#include "math/Geometry.h"
#include "math/Vec2.h"

namespace cocos2d {

// Where the editor puts the cells of a hexagonal map of staggered columns,
// the odd ones (or the even ones) half a cell lower: cells of the map's tile
// size rounded down to even pixels, each column `side` pixels of flat top
// plus one slanted edge to the right of the previous one. Which columns are
// lower changes neither the extent nor the steps.
class TMXHexagonalLayout {
public:
    TMXHexagonalLayout(const Size& tileSize, int sideLength, bool evenColumnsLower = false);

    // The extent the cells of a map of that many tiles cover.
    Size extent(const Size& mapSize) const;
    // The bottom-left corner of a cell, y up, from the bottom of that extent.
    Vec2 cellCorner(const Vec2& tile, const Size& mapSize) const;
    // From one column to the next, and from one row to the next.
    Size cellStep() const { return Size(float(columnWidth_), float(tileHeight_)); }

private:
    int tileHeight_;
    int columnWidth_;
    int sideOffset_;
    int halfRow_;
    bool evenColumnsLower_;
};

// The extent the cells of a map of that orientation (TMXOrientationOrtho,
// Iso or Hex), size in tiles and tile size cover: on hexagonal maps with
// the stagger and side length counted, elsewhere columns and rows of tiles.
Size tileMapExtent(int orientation, const Size& mapSize, const Size& tileSize, int hexSideLength);

} // namespace cocos2d
