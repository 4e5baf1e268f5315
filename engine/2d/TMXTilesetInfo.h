#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cocos2d {

// The flag bits a GID carries in its top four bits. On hexagonal maps the
// diagonal flag turns the tile by 60 degrees instead, and the fourth bit
// turns it by 120 degrees; elsewhere the fourth bit means nothing.
enum TMXTileFlags : uint32_t {
    kTMXTileHorizontalFlag = 0x80000000u,
    kTMXTileVerticalFlag = 0x40000000u,
    kTMXTileDiagonalFlag = 0x20000000u,
    kTMXTileRotated120Flag = 0x10000000u,
    kTMXFlipedAll = 0xF0000000u,
    kTMXFlippedMask = 0x0FFFFFFFu,
};

// One tileset of a tile map: tiles of one size cut from one image, with a
// margin around them and spacing between them, numbered from firstGid. Its
// tiles are drawn shifted by tileOffset (pixels, x right and y down as the
// file has it); pixels of the image's colour key, when it has one, are not
// drawn.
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
    std::optional<Color3B> colourKey;
    uint32_t declaredTileCount = 0;
    Vec2 tileOffset;
};

} // namespace cocos2d
