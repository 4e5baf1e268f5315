#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

#include <cstdint>
#include <string>

namespace cocos2d {

// The flip bits a GID carries in its top three bits.
enum TMXTileFlags : uint32_t {
    kTMXTileHorizontalFlag = 0x80000000u,
    kTMXTileVerticalFlag = 0x40000000u,
    kTMXTileDiagonalFlag = 0x20000000u,
    kTMXFlipedAll = 0xE0000000u,
    kTMXFlippedMask = 0x1FFFFFFFu,
};

// One tileset of a tile map: tiles of one size cut from one image, with a
// margin around them and spacing between them, numbered from firstGid.
class TMXTilesetInfo : public Ref {
public:
    TMXTilesetInfo() = default;

    // The tile's rectangle in the image, in pixels; the flip bits are ignored.
    Rect getRectForGID(uint32_t gid) const;
    // Whether the GID (flip bits ignored) is one of this tileset's tiles;
    // a tileset of unknown extent holds every GID from firstGid on.
    bool holds(uint32_t gid) const;
    // The number of tiles, from the file or from the image size (0 unknown).
    uint32_t tileCount() const;

    std::string name;
    uint32_t firstGid = 0;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    std::string sourceImage;
    Size imageSize;
    uint32_t declaredTileCount = 0;
};

} // namespace cocos2d
