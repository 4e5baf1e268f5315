/*
 * Joins the chunks of an infinite map into one grid. chunksArea goes over the layers first and
 * finds the rectangle that holds their chunks; readChunks then takes one layer's data and copies
 * each chunk to its place in that rectangle. Layers read with the same area come out with the same
 * size and origin.
 */
#include "2d/TMXChunks.h"

#include "2d/TMXLayerData.h"
#include "2d/TMXLayerElements.h"
#include "base/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>

namespace cocos2d {

namespace {

using tinyxml2::XMLElement;

// A chunk's rectangle; false when its place is missing or its size outside
// 1 to `maxSide`.
bool chunkRect(const XMLElement* chunk, int maxSide, TMXTileArea& rect) {
    if (chunk->QueryInt64Attribute("x", &rect.x) != tinyxml2::XML_SUCCESS ||
        chunk->QueryInt64Attribute("y", &rect.y) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    // A missing size reads as 0 and is refused below. With the place within 32 bits and the size
    // limited by an int, the sums of place and size made later cannot overflow 64 bits.
    rect.width = chunk->Int64Attribute("width");
    rect.height = chunk->Int64Attribute("height");
    return rect.width > 0 && rect.height > 0 && rect.width <= maxSide && rect.height <= maxSide &&
           rect.x > INT32_MIN && rect.x < INT32_MAX && rect.y > INT32_MIN && rect.y < INT32_MAX;
}

void growToHold(TMXTileArea& area, const TMXTileArea& rect) {
    // Width 0 stands for an area still empty, as chunkRect accepts no such rectangle.
    if (area.width == 0) {
        area = rect;
        return;
    }
    // The far edges are taken before x and y move. For an area at x 0 and a chunk at x -16, both
    // 16 wide, right is 16, x becomes -16 and the width 32.
    const int64_t right = std::max(area.x + area.width, rect.x + rect.width);
    const int64_t bottom = std::max(area.y + area.height, rect.y + rect.height);
    area.x = std::min(area.x, rect.x);
    area.y = std::min(area.y, rect.y);
    area.width = right - area.x;
    area.height = bottom - area.y;
}

bool areaHolds(const TMXTileArea& rect, const TMXTileArea& area) {
    return rect.x >= area.x && rect.y >= area.y && rect.x + rect.width <= area.x + area.width &&
           rect.y + rect.height <= area.y + area.height;
}

} // namespace

bool chunksArea(const XMLElement* map, int maxSide, TMXTileArea& area) {
    area = TMXTileArea();
    bool ok = true;
    auto visit = [&](const XMLElement* layer) {
        const XMLElement* data = layer->FirstChildElement("data");
        for (auto* chunk = data ? data->FirstChildElement("chunk") : nullptr; chunk && ok;
             chunk = chunk->NextSiblingElement("chunk")) {
            TMXTileArea rect;
            ok = chunkRect(chunk, maxSide, rect);
            if (!ok) log("TMX: a chunk of layer \"%s\" has no place or a size refused", layer->Attribute("name"));
            else growToHold(area, rect);
        }
    };
    forEachLayerElement(map, visit);
    return ok;
}

bool readChunks(const XMLElement* data, const TMXTileArea& area, std::vector<uint32_t>& gids, int& attribs) {
    gids.assign(std::size_t(area.width) * std::size_t(area.height), 0);
    std::vector<uint32_t> chunkTiles;
    for (auto* chunk = data->FirstChildElement("chunk"); chunk; chunk = chunk->NextSiblingElement("chunk")) {
        TMXTileArea rect;
        // The areaHolds test comes before the read, as it bounds the chunk's size and keeps the
        // copy below inside gids.
        if (!chunkRect(chunk, INT32_MAX, rect) || !areaHolds(rect, area) ||
            !readTileData(data, chunk, std::size_t(rect.width) * std::size_t(rect.height), chunkTiles, attribs)) {
            log("TMX: the chunk at (%lld, %lld) does not hold its tiles", static_cast<long long>(rect.x),
                static_cast<long long>(rect.y));
            return false;
        }
        for (int64_t row = 0; row < rect.height; ++row) {
            const auto from = chunkTiles.begin() + row * rect.width;
            // Counted from the area's corner, so negative places work: with the area at (-16, 0)
            // and 32 wide, row 2 of a chunk at (0, 16) starts at 18 * 32 + 16 = 592.
            const std::size_t to = std::size_t((rect.y - area.y + row) * area.width + (rect.x - area.x));
            std::copy(from, from + rect.width, gids.begin() + to);
        }
    }
    return true;
}

} // namespace cocos2d
