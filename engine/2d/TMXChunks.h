#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace cocos2d {

// A rectangle of tiles: its top-left tile and its size, in the file's tile
// coordinates (which an infinite map may take below zero).
struct TMXTileArea {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// The tiles of an infinite map, whose layers keep them in <chunk> elements
// of their <data>, each a rectangle of tiles at its own place.

// The rectangle the chunks of all the map's layers (those in groups
// included) cover together; empty when no layer has a chunk. False (with a
// log line) when a chunk has no place or a size outside 1 to `maxSide`.
bool chunksArea(const tinyxml2::XMLElement* map, int maxSide, TMXTileArea& area);

// Reads every chunk of a layer's <data> into `gids`, the tiles of `area` row
// by row from the top; tiles that no chunk holds are empty. False (with a
// log line) when a chunk's data does not hold its tiles or the chunk lies
// outside the area.
bool readChunks(const tinyxml2::XMLElement* data, const TMXTileArea& area, std::vector<uint32_t>& gids,
                int& attribs);

} // namespace cocos2d
