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
    errno = 0;
    char* stop = nullptr;
    const unsigned long long value = std::strtoull(text, &stop, 10);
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
        if (gids.size() == tileCount || !std::isdigit(static_cast<unsigned char>(*cursor)) ||
            !parseGid(cursor, &cursor, gid)) {
            return false;
        }
        gids.push_back(gid);
        cursor += std::strspn(cursor, " \t\r\n");
        if (*cursor == ',') ++cursor;
    }
    return gids.size() == tileCount;
}

bool readTileElements(const tinyxml2::XMLElement* data, std::size_t tileCount, std::vector<uint32_t>& gids) {
    for (auto* tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        if (gids.size() == tileCount) return false;
        gids.push_back(tile->UnsignedAttribute("gid", 0));
    }
    return gids.size() == tileCount;
}

bool readBase64(const tinyxml2::XMLElement* data, std::size_t tileCount, std::vector<uint32_t>& gids, int& attribs) {
    const auto decoded = base64::decode(data->GetText() ? data->GetText() : "");
    if (!decoded) return false;
    const std::size_t bytes = tileCount * 4;
    const char* compression = data->Attribute("compression");
    std::optional<std::vector<uint8_t>> raw;
    if (!compression || !*compression) {
        raw = decoded;
    } else if (!std::strcmp(compression, "zlib") || !std::strcmp(compression, "gzip")) {
        attribs |= !std::strcmp(compression, "zlib") ? TMXLayerAttribZlib : TMXLayerAttribGzip;
        raw = boundedInflate(decoded->data(), decoded->size(), InflateLimit{bytes, true});
    } else {
        log("TMX: compression \"%s\" is not supported", compression);
        return false;
    }
    if (!raw || raw->size() != bytes) return false;
    gids.resize(tileCount);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(gids.data(), raw->data(), bytes); // the GIDs are stored little-endian
#else
    for (std::size_t i = 0; i < tileCount; ++i) {
        const uint8_t* b = raw->data() + i * 4;
        gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
#endif
    return true;
}

} // namespace

bool readLayerData(const tinyxml2::XMLElement* data, std::size_t tileCount, std::vector<uint32_t>& gids,
                   int& attribs) {
    gids.clear();
    gids.reserve(tileCount);
    const char* encoding = data->Attribute("encoding");
    if (!encoding) {
        attribs = TMXLayerAttribNone;
        return readTileElements(data, tileCount, gids);
    }
    if (!std::strcmp(encoding, "csv")) {
        attribs = TMXLayerAttribNone;
        return readCsv(data->GetText(), tileCount, gids);
    }
    if (!std::strcmp(encoding, "base64")) {
        attribs = TMXLayerAttribBase64;
        return readBase64(data, tileCount, gids, attribs);
    }
    log("TMX: layer encoding \"%s\" is not supported", encoding);
    return false;
}

} // namespace cocos2d
