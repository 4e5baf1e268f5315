#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace cocos2d {

// Reads the GIDs of a layer's <data> element: CSV text, <tile gid>
// elements, or base64 (plain, zlib or gzip) of little-endian 32-bit GIDs.
// The data must hold exactly `tileCount` GIDs; compressed data is inflated
// no further than that. `attribs` gets the storage's TMXLayerAttrib bits.
bool readLayerData(const tinyxml2::XMLElement* data, std::size_t tileCount, std::vector<uint32_t>& gids,
                   int& attribs);
// The same for tiles held by `holder` (a <chunk> of an infinite map's layer)
// in the encoding and compression that `format` (its <data>) names.
bool readTileData(const tinyxml2::XMLElement* format, const tinyxml2::XMLElement* holder, std::size_t tileCount,
                  std::vector<uint32_t>& gids, int& attribs);

} // namespace cocos2d
