/*
 * Decodes the tiles of a TMX element into a vector of GIDs. readTileData picks the reader by the
 * encoding attribute: child elements when there is none, otherwise CSV or base64. Each reader
 * succeeds only when it ends with exactly the expected number of GIDs, and the vector may hold
 * part of them after a failure.
 */
#include "2d/TMXLayerData.h"

#include "2d/TMXMapInfo.h"
#include "base/Base64.h"
#include "base/BoundedInflate.h"
#include "base/Log.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

namespace {

bool parseGid(const char* text, const char** end, uint32_t& gid) {
    // strtoull sets errno on overflow but does not reset it, so an old error would be taken for
    // this number's.
    errno = 0;
    char* stop = nullptr;
    const unsigned long long value = std::strtoull(text, &stop, 10);
    // Parsing in 64 bits lets 4294967296 be refused rather than wrapped to 0.
    if (stop == text || errno != 0 || value > 0xFFFFFFFFull) return false;
    *end = stop;
    gid = static_cast<uint32_t>(value);
    return true;
}

bool readCsv(const char* text, std::size_t tileCount, std::vector<uint32_t>& gids) {
    const char* cursor = text ? text : "";
    while (true) {
        cursor += std::strspn(cursor, " \t\r\n");
        if (!*cursor) break;
        uint32_t gid = 0;
        // The count is checked before parsing, so the vector does not grow past the expected size.
        // The digit check keeps out signs, since strtoull would accept "-1" and negate it.
        if (gids.size() == tileCount || !std::isdigit(static_cast<unsigned char>(*cursor)) ||
            !parseGid(cursor, &cursor, gid)) {
            return false;
        }
        gids.push_back(gid);
        cursor += std::strspn(cursor, " \t\r\n");
        // The comma is optional and may trail: "1 2,3," gives three GIDs. In "1,,2" the second
        // comma meets the digit check and the text is refused.
        if (*cursor == ',') ++cursor;
    }
    return gids.size() == tileCount;
}

bool readTileElements(const tinyxml2::XMLElement* data, std::size_t tileCount, std::vector<uint32_t>& gids) {
    for (auto* tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        if (gids.size() == tileCount) return false;
        // A tile element without a gid is an empty cell and still counts.
        gids.push_back(tile->UnsignedAttribute("gid", 0));
    }
    return gids.size() == tileCount;
}

// Plain data is copied; compressed data is inflated straight into the GIDs.
bool readBase64(const tinyxml2::XMLElement* format, const tinyxml2::XMLElement* holder, std::size_t tileCount,
                std::vector<uint32_t>& gids, int& attribs) {
    const char* compression = format->Attribute("compression");
    const bool plain = !compression || !*compression;
    const bool zlib = !plain && !std::strcmp(compression, "zlib");
    if (!plain && !zlib && std::strcmp(compression, "gzip") != 0) {
        log("TMX: compression \"%s\" is not supported", compression);
        return false;
    }
    const auto decoded = base64::decode(holder->GetText() ? holder->GetText() : "");
    if (!decoded) return false;
    const std::size_t bytes = tileCount * 4;
    // The vector gets its final length before its address is taken, so the bytes can be written
    // straight into it. A layer of 10x10 tiles expects 400 bytes.
    gids.resize(tileCount);
    auto* out = reinterpret_cast<uint8_t*>(gids.data());
    if (plain) {
        if (decoded->size() != bytes) return false;
        std::memcpy(out, decoded->data(), bytes);
    } else {
        // The compression bit joins the base64 bit that readTileData has already set.
        attribs |= zlib ? TMXLayerAttribZlib : TMXLayerAttribGzip;
        if (!inflateExactly(decoded->data(), decoded->size(), out, bytes)) return false;
    }
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    for (uint32_t& gid : gids) gid = __builtin_bswap32(gid); // the GIDs are stored little-endian
#endif
    return true;
}

} // namespace

bool readTileData(const tinyxml2::XMLElement* format, const tinyxml2::XMLElement* holder, std::size_t tileCount,
                  std::vector<uint32_t>& gids, int& attribs) {
    // Clearing first matters because the CSV and element readers append and compare the vector's
    // size with the expected count.
    gids.clear();
    gids.reserve(tileCount);
    const char* encoding = format->Attribute("encoding");
    if (!encoding) {
        attribs = TMXLayerAttribNone;
        return readTileElements(holder, tileCount, gids);
    }
    if (!std::strcmp(encoding, "csv")) {
        attribs = TMXLayerAttribNone;
        return readCsv(holder->GetText(), tileCount, gids);
    }
    if (!std::strcmp(encoding, "base64")) {
        attribs = TMXLayerAttribBase64;
        return readBase64(format, holder, tileCount, gids, attribs);
    }
    log("TMX: layer encoding \"%s\" is not supported", encoding);
    return false;
}

bool readLayerData(const tinyxml2::XMLElement* data, std::size_t tileCount, std::vector<uint32_t>& gids,
                   int& attribs) {
    return readTileData(data, data, tileCount, gids, attribs);
}

} // namespace cocos2d
