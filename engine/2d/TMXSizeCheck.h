#pragma once

#include "math/Geometry.h"

namespace cocos2d {

// What a size set on a tile map, one of its layers or their descriptions
// counts: tiles (a map's or a layer's size) or pixels (a tile's size).
enum class TMXSizeUnit {
    tiles,
    tilePixels,
};

// Whether a size may be set: both sides finite and from 0 to the limits the
// map reader keeps (TMXMapInfo::maxSide tiles a side and maxTiles in all for
// sizes in tiles, TMXMapInfo::maxTileSide pixels a side for tiles). A size
// refused is logged with the name of the setter, which then changes nothing.
bool tileMapSizeAccepted(const Size& size, TMXSizeUnit unit, const char* setter);

} // namespace cocos2d
