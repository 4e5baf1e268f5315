/*
 * Checks a tile map size, in tiles or pixels, against the limits of TMXMapInfo and logs a refusal
 * under the setter's name.
 */
#include "2d/TMXSizeCheck.h"

#include "2d/TMXMapInfo.h"
#include "base/Log.h"

#include <string>

namespace cocos2d {

namespace {

// NaN fails both comparisons, an infinity one of them.
bool sideWithin(float side, double limit) { return side >= 0 && double(side) <= limit; }

} // namespace

bool tileMapSizeAccepted(const Size& size, TMXSizeUnit unit, const char* setter) {
    const bool tiles = unit == TMXSizeUnit::tiles;
    const int side = tiles ? TMXMapInfo::maxSide : TMXMapInfo::maxTileSide;
    const bool withinSides = sideWithin(size.width, side) && sideWithin(size.height, side);
    // Sides within the limit can still hold too many tiles: 4096 x 4096 is 16777216, past 4194304,
    // while 2048 x 2048 just passes. Pixel sizes have no such product limit.
    if (withinSides && (!tiles || double(size.width) * double(size.height) <= double(TMXMapInfo::maxTiles))) {
        return true;
    }
    const std::string inAll = tiles ? ", " + std::to_string(TMXMapInfo::maxTiles) + " tiles in all at most" : "";
    log("%s: size %g x %g refused: each side is a number from 0 to %d %s%s", setter, double(size.width),
        double(size.height), side, tiles ? "tiles" : "pixels", inAll.c_str());
    return false;
}

} // namespace cocos2d
