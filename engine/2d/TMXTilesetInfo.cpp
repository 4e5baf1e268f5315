/*
 * Reckons tile places from a tileset's sizes: tilesAlong counts the tiles on a side, getRectForGID
 * turns a GID into a column and row with it, and holds checks a GID against tileCount.
 */
#include "2d/TMXTilesetInfo.h"

#include <algorithm>

namespace cocos2d {

namespace {

// How many tiles fit along one side of the image.
int tilesAlong(float image, float tile, int spacing, int margin) {
    const float step = tile + static_cast<float>(spacing);
    if (step <= 0.0f) return 0;
    // The last tile has no spacing after it, so one is added back: image 68, tile 32, spacing 2,
    // margin 1 gives 68 / 34 = 2 tiles.
    const float usable = image - 2.0f * static_cast<float>(margin) + static_cast<float>(spacing);
    return usable < step ? 0 : static_cast<int>(usable / step);
}

} // namespace

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
    // Taking the smaller value keeps a GID below firstGid from wrapping round; it gets index 0.
    const uint32_t index = (gid & kTMXFlippedMask) - std::min(gid & kTMXFlippedMask, firstGid);
    // At least one column, or an unknown image size would divide by zero below.
    const int columns = std::max(1, tilesAlong(imageSize.width, tileSize.width, spacing, margin));
    const float x = static_cast<float>(margin) + (tileSize.width + spacing) * static_cast<float>(index % columns);
    const float y = static_cast<float>(margin) + (tileSize.height + spacing) * static_cast<float>(index / columns);
    return Rect(x, y, tileSize.width, tileSize.height);
}

uint32_t TMXTilesetInfo::tileCount() const {
    if (declaredTileCount) return declaredTileCount;
    const int columns = tilesAlong(imageSize.width, tileSize.width, spacing, margin);
    const int rows = tilesAlong(imageSize.height, tileSize.height, spacing, margin);
    return static_cast<uint32_t>(columns) * static_cast<uint32_t>(rows);
}

bool TMXTilesetInfo::holds(uint32_t gid) const {
    const uint32_t bare = gid & kTMXFlippedMask;
    if (bare < firstGid || bare == 0) return false;
    const uint32_t count = tileCount();
    return count == 0 || bare - firstGid < count;
}

} // namespace cocos2d
