/*
 * Reads a TMX map, from a file or from text, into lists of layers, tilesets and object groups with
 * their properties. Both entries end in parseXMLString, which clears the old state, parses the
 * text and hands the root to readMap; a failure at any depth returns false up to there and leaves
 * the map empty. readMap settles orientation, tile size and area first, because the child elements
 * are measured and placed by them. Groups are walked recursively and pass their offset, opacity
 * and visibility down. Sizes are read as 64-bit numbers and checked against limits before they are
 * narrowed.
 */
#include "2d/TMXMapInfo.h"

#include "2d/TMXChunks.h"
#include "2d/TMXHexagonalLayout.h"
#include "2d/TMXLayerData.h"
#include "2d/TMXLayerElements.h"
#include "2d/TMXSizeCheck.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "files/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace cocos2d {

namespace {

using tinyxml2::XMLElement;

// TMX text longer than this is refused before it is parsed.
constexpr std::size_t maxTextBytes = 64u << 20;

// The slash is kept, so a name can be appended directly: "maps/a.tmx" gives "maps/", and "a.tmx"
// gives an empty folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An absolute name is left as it is, and a missing one gives an empty path.
std::string joined(const std::string& folder, const char* name) {
    if (!name) return std::string();
    if (name[0] == '/' || folder.empty()) return name;
    return folder + name;
}

// The element's <properties> as the file's text.
ValueMap readProperties(const XMLElement* element) {
    ValueMap properties;
    const XMLElement* list = element->FirstChildElement("properties");
    if (!list) return properties;
    for (auto* property = list->FirstChildElement("property"); property;
         property = property->NextSiblingElement("property")) {
        const char* name = property->Attribute("name");
        const char* value = property->Attribute("value");
        // A property without a value attribute may hold its value as the element's text. With
        // neither it becomes an empty string, and of two properties with the same name the later
        // one stays.
        if (!value) value = property->GetText();
        if (name) properties[name] = Value(value ? value : "");
    }
    return properties;
}

// The GIDs a tileset holds, from its first to before its end (no end when
// its extent is unknown).
struct GidRange {
    uint32_t first;
    uint32_t end;
    bool holds(uint32_t gid) const { return gid >= first && gid < end; }
};

// Whether some tileset holds every tile of the layer. Tiles of one tileset
// tend to come together: the last range found is asked first.
bool everyTileKnown(Vector<TMXTilesetInfo*>& tilesets, const TMXLayerInfo* layer) {
    std::vector<GidRange> ranges;
    for (const TMXTilesetInfo* tileset : tilesets) {
        const uint32_t count = tileset->tileCount();
        // The sum is taken in 64 bits and then capped, so a high first GID plus a large count
        // cannot wrap round to a small end. A tileset with first GID 101 and 50 tiles holds 101 to
        // 150.
        const uint64_t end = count ? uint64_t(tileset->firstGid) + count : uint64_t(UINT32_MAX);
        ranges.push_back({std::max(tileset->firstGid, 1u), uint32_t(std::min<uint64_t>(end, UINT32_MAX))});
    }
    // The empty range holds nothing, so the first tile that is not empty goes through the search.
    GidRange last{0, 0};
    for (uint32_t gid : layer->tiles) {
        const uint32_t bare = gid & kTMXFlippedMask;
        if (bare == 0 || last.holds(bare)) continue;
        const auto found = std::find_if(ranges.begin(), ranges.end(), [&](const GidRange& r) { return r.holds(bare); });
        if (found == ranges.end()) {
            log("TMX: GID %u of layer \"%s\" is in no tileset", bare, layer->name.c_str());
            return false;
        }
        last = *found;
    }
    return true;
}

// A name an attribute of the file may hold, and the value it stands for.
struct TmxNamedValue {
    const char* name;
    int value;
};

constexpr TmxNamedValue tmxOrientationNames[] = {
    {"orthogonal", TMXOrientationOrtho}, {"isometric", TMXOrientationIso}, {"hexagonal", TMXOrientationHex}};
constexpr TmxNamedValue tmxStaggerIndexNames[] = {{"odd", TMXStaggerIndexOdd}, {"even", TMXStaggerIndexEven}};
constexpr TmxNamedValue tmxRenderOrderNames[] = {{"right-down", TMXRenderOrderRightDown},
                                                 {"right-up", TMXRenderOrderRightUp},
                                                 {"left-down", TMXRenderOrderLeftDown},
                                                 {"left-up", TMXRenderOrderLeftUp}};

// The value the attribute names (`absent` when the element has no such
// attribute); false when the table does not hold its name.
template <std::size_t count>
bool readNamedValue(const XMLElement* element, const char* attribute, const TmxNamedValue (&names)[count],
                    int absent, int& value) {
    const char* text = element->Attribute(attribute);
    if (!text) {
        value = absent;
        return true;
    }
    for (const TmxNamedValue& named : names) {
        if (!std::strcmp(text, named.name)) {
            value = named.value;
            return true;
        }
    }
    return false;
}

// As readNamedValue, but a name the table does not hold reads as the map
// editor reads it: as `fallback`, which the log line names.
template <std::size_t count>
int namedValueOrFallback(const XMLElement* element, const char* attribute, const TmxNamedValue (&names)[count],
                         int fallback) {
    // The fallback must be a value of the table, because its name is looked up below and used
    // without a check for the end.
    int value = fallback;
    if (!readNamedValue(element, attribute, names, fallback, value)) {
        const auto named = std::find_if(std::begin(names), std::end(names),
                                        [&](const TmxNamedValue& candidate) { return candidate.value == fallback; });
        log("TMX: %s \"%s\" is not known; it is read as \"%s\"", attribute, element->Attribute(attribute),
            named->name);
    }
    return value;
}

bool sideAccepted(long side, long limit) { return side > 0 && side <= limit; }

bool areaAccepted(int64_t width, int64_t height) {
    // The sides are checked before they are multiplied, so the product cannot overflow.
    return sideAccepted(width, TMXMapInfo::maxSide) && sideAccepted(height, TMXMapInfo::maxSide) &&
           width * height <= TMXMapInfo::maxTiles;
}

// Whether the map's layers together hold no more than `limit` tiles. A layer
// of a size refused on its own is left to its reading, which refuses it.
// Every layer of an infinite map covers the whole map.
bool layersWithin(const XMLElement* map, int width, int height, bool infinite, long limit) {
    long tiles = 0;
    auto count = [&](const XMLElement* layer) {
        // A layer without a size of its own counts with the map's, as readLayer takes it.
        const int64_t layerWidth = infinite ? width : layer->Int64Attribute("width", width);
        const int64_t layerHeight = infinite ? height : layer->Int64Attribute("height", height);
        if (sideAccepted(layerWidth, TMXMapInfo::maxSide) && sideAccepted(layerHeight, TMXMapInfo::maxSide)) {
            tiles += layerWidth * layerHeight;
        }
    };
    forEachLayerElement(map, count);
    return tiles <= limit;
}

// "rrggbb" or "#rrggbb".
bool readColour(const char* text, Color3B& colour) {
    if (*text == '#') ++text;
    unsigned r = 0, g = 0, b = 0;
    int end = 0;
    // The digits are checked first because sscanf would also take signs, blanks or a "0x" prefix
    // within the pairs. "#ff8000" gives 255, 128, 0.
    if (std::strlen(text) != 6 || std::strspn(text, "0123456789abcdefABCDEF") != 6 ||
        std::sscanf(text, "%2x%2x%2x%n", &r, &g, &b, &end) != 3 || end != 6) {
        return false;
    }
    colour = Color3B(uint8_t(r), uint8_t(g), uint8_t(b));
    return true;
}

// "x1,y1 x2,y2 ..." as a list of points, y turned up.
bool readPoints(const char* text, ValueVector& points) {
    std::string all = text ? text : "";
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(' ', start);
        if (end == std::string::npos) end = all.size();
        const std::string pair = all.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        float x = 0, y = 0;
        char rest = 0;
        // The extra character catches text after the second number: "1,2" converts two fields and
        // is accepted, "1,2a" converts three and is refused. "10,20 30,-5" becomes (10,-20) and
        // (30,5).
        if (std::sscanf(pair.c_str(), "%f,%f%c", &x, &y, &rest) != 2) return false;
        ValueMap point;
        point["x"] = Value(x);
        point["y"] = Value(-y);
        points.emplace_back(std::move(point));
    }
    return true;
}

} // namespace

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile) {
    auto* info = new TMXMapInfo();
    return autoreleasedIf(info, info->initWithTMXFile(tmxFile));
}

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    auto* info = new TMXMapInfo();
    return autoreleasedIf(info, info->initWithXML(tmxString, resourcePath));
}

// The file name and resource path are left alone: they are set before parseXMLString calls this,
// and baseFolder needs them while the map is read.
void TMXMapInfo::clear() {
    orientation_ = TMXOrientationOrtho;
    mapSize_ = Size();
    tileSize_ = Size();
    hexSideLength_ = 0;
    staggerIndex_ = TMXStaggerIndexOdd;
    renderOrder_ = TMXRenderOrderRightDown;
    infinite_ = false;
    areaX_ = areaY_ = 0;
    layers_.clear();
    tilesets_.clear();
    objectGroups_.clear();
    properties_.clear();
    tileProperties_.clear();
    parentElement_ = TMXPropertyNone;
    parentGID_ = 0;
    layerAttribs_ = TMXLayerAttribNone;
    currentString_.clear();
    storingCharacters_ = false;
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
    tmxFileName_ = FileUtils::getInstance()->fullPathForFilename(tmxFile);
    // baseFolder prefers the file name over the resource path, so each way of loading clears what
    // the other one set.
    resources_.clear();
    // A name no regular file answers to is read too, to say why.
    return parseXMLFile(tmxFileName_.empty() ? tmxFile : tmxFileName_);
}

bool TMXMapInfo::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
    tmxFileName_.clear();
    resources_ = resourcePath;
    return parseXMLString(tmxString);
}

bool TMXMapInfo::parseXMLFile(const std::string& xmlFilename) {
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    if (!files->readTextOrLog(xmlFilename, &text, "TMX", maxTextBytes)) return false;
    if (text.empty()) {
        log("TMX: \"%s\" is empty", xmlFilename.c_str());
        return false;
    }
    // The name must be set before the text is parsed, since relative tileset and image paths are
    // resolved against its folder.
    tmxFileName_ = files->fullPathForFilename(xmlFilename);
    return parseXMLString(text);
}

void TMXMapInfo::setMapSize(const Size& size) {
    if (tileMapSizeAccepted(size, TMXSizeUnit::tiles, "TMXMapInfo.setMapSize")) mapSize_ = size;
}

void TMXMapInfo::setTileSize(const Size& size) {
    if (tileMapSizeAccepted(size, TMXSizeUnit::tilePixels, "TMXMapInfo.setTileSize")) tileSize_ = size;
}

// The folder for relative names is that of the map file, or else the resource path with a slash
// added where it lacks one: "res" becomes "res/".
std::string TMXMapInfo::baseFolder() const {
    if (!tmxFileName_.empty()) return folderOf(tmxFileName_);
    if (resources_.empty() || resources_.back() == '/') return resources_;
    return resources_ + "/";
}

bool TMXMapInfo::parseXMLString(const std::string& xmlString) {
    clear();
    tinyxml2::XMLDocument document;
    // The length is checked here as well, because text given to initWithXML has not passed the
    // limit of the file reader. The comparison comes first, so longer text is not parsed at all.
    if (xmlString.size() > maxTextBytes ||
        document.Parse(xmlString.data(), xmlString.size()) != tinyxml2::XML_SUCCESS) {
        log("TMX: the map text is not well-formed XML");
        return false;
    }
    const XMLElement* map = document.RootElement();
    if (!map || std::strcmp(map->Name(), "map") != 0 || !readMap(map)) {
        // Layers and tilesets read before the failure are dropped, so a refused map does not look
        // half loaded.
        clear();
        return false;
    }
    return true;
}

// The order of the steps matters: the side length needs the orientation and tile width, the area
// needs the orientation, and the layer total needs the map size.
bool TMXMapInfo::readMap(const XMLElement* map) {
    parentElement_ = TMXPropertyMap;
    if (!readOrientation(map)) return false;
    renderOrder_ = namedValueOrFallback(map, "renderorder", tmxRenderOrderNames, TMXRenderOrderRightDown);
    const int64_t tileWidth = map->Int64Attribute("tilewidth"), tileHeight = map->Int64Attribute("tileheight");
    // A missing attribute reads as 0 and is refused here like a size out of range.
    if (!sideAccepted(tileWidth, maxTileSide) || !sideAccepted(tileHeight, maxTileSide)) {
        log("TMX: tile size %lldx%lld refused", static_cast<long long>(tileWidth), static_cast<long long>(tileHeight));
        return false;
    }
    tileSize_ = Size(float(tileWidth), float(tileHeight));
    if (!readHexagonalSide(map) || !readArea(map)) return false;
    // The total is checked before the children are read, so the layers of a refused map do not get
    // their tile arrays. Each layer could be within its own limit while many of them together are
    // not.
    if (!layersWithin(map, int(mapSize_.width), int(mapSize_.height), infinite_, maxMapTiles)) {
        log("TMX: the layers of the map hold more than %ld tiles together; the map is refused", maxMapTiles);
        return false;
    }
    properties_ = readProperties(map);
    if (!readChildren(map, GroupSettings())) return false;
    // This waits until the children are read, because a tileset may stand after the layers that
    // use it.
    for (TMXLayerInfo* layer : layers_) {
        if (!everyTileKnown(tilesets_, layer)) return false;
    }
    parentElement_ = TMXPropertyNone;
    return true;
}

// Hexagonal maps are read when staggered by columns (as they are when the
// file does not say); a stagger index the editor does not know reads as
// odd, as the editor reads it.
bool TMXMapInfo::readOrientation(const XMLElement* map) {
    if (!readNamedValue(map, "orientation", tmxOrientationNames, TMXOrientationOrtho, orientation_)) {
        log("TMX: orientation \"%s\" is not supported", map->Attribute("orientation"));
        return false;
    }
    // The stagger attributes matter to hexagonal maps alone; for other orientations the stagger
    // index stays at the value clear gave it.
    if (orientation_ != TMXOrientationHex) return true;
    const char* axis = map->Attribute("staggeraxis");
    if (axis && std::strcmp(axis, "x") != 0) {
        log("TMX: hexagonal maps staggered along \"%s\" are not supported", axis);
        return false;
    }
    staggerIndex_ = namedValueOrFallback(map, "staggerindex", tmxStaggerIndexNames, TMXStaggerIndexOdd);
    return true;
}

// The side length is read wide, so that a value past the range of int is
// refused as written rather than wrapped into it. Maps that are not
// hexagonal do not use it: there a length out of range reads as the default.
bool TMXMapInfo::readHexagonalSide(const XMLElement* map) {
    const int tileWidth = int(tileSize_.width);
    // Without the attribute the side is half the tile width, 16 for tiles 32 wide.
    const int64_t length = map->Int64Attribute("hexsidelength", tileWidth / 2);
    // A side longer than the tile would make the slanted edge of TMXHexagonalLayout negative.
    const bool withinTile = length >= 0 && length <= tileWidth;
    if (orientation_ == TMXOrientationHex && !withinTile) {
        log("TMX: hexagonal side length %s refused for tiles %d wide", map->Attribute("hexsidelength"), tileWidth);
        return false;
    }
    hexSideLength_ = withinTile ? int(length) : tileWidth / 2;
    return true;
}

bool TMXMapInfo::readArea(const XMLElement* map) {
    infinite_ = map->BoolAttribute("infinite");
    // A finite map starts at tile (0,0). An infinite one takes the area its chunks cover, whose
    // origin may be negative, and falls back to the size in the file when that area has no width.
    TMXTileArea area{0, 0, map->Int64Attribute("width"), map->Int64Attribute("height")};
    TMXTileArea chunks;
    if (infinite_ && !chunksArea(map, maxSide, chunks)) return false;
    if (chunks.width > 0) area = chunks;
    // A hexagonal map's columns keep their stagger: the first is an even one.
    if (orientation_ == TMXOrientationHex && area.x % 2 != 0) {
        // The left edge moves one column out while the right edge stays: x -3 with width 16
        // becomes x -4 with width 17, both ending at 13. Otherwise odd columns would turn into
        // even ones, and the wrong columns would be lowered.
        --area.x;
        ++area.width;
    }
    if (!areaAccepted(area.width, area.height)) {
        log("TMX: map size %lldx%lld of %gx%g tiles refused", static_cast<long long>(area.width),
            static_cast<long long>(area.height), tileSize_.width, tileSize_.height);
        return false;
    }
    // The origin is kept because the layers' tiles are counted from it, and objectOrigin moves the
    // objects by the same amount.
    areaX_ = long(area.x);
    areaY_ = long(area.y);
    mapSize_ = Size(float(area.width), float(area.height));
    return true;
}

bool TMXMapInfo::readChildren(const XMLElement* parent, const GroupSettings& group) {
    // Elements of other names are skipped without an error. Layers inside groups join the same
    // flat list, in document order.
    for (auto* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Name();
        bool ok = true;
        if (!std::strcmp(name, "tileset")) ok = readTileset(child, baseFolder(), false);
        else if (!std::strcmp(name, "layer")) ok = readLayer(child, group);
        else if (!std::strcmp(name, "objectgroup")) ok = readObjectGroup(child, group);
        else if (!std::strcmp(name, "group")) ok = readChildren(child, applied(child, group));
        if (!ok) return false;
    }
    return true;
}

Vec2 TMXMapInfo::objectOrigin() const {
    // The origin of the area in the units of object coordinates. With the area at (-4,2) and tiles
    // of 32x16 it is (-128,32) on an orthogonal map. Isometric maps measure objects in tile
    // heights along both axes, which gives (-64,32).
    Size step = tileSize_;
    if (orientation_ == TMXOrientationIso) step = Size(tileSize_.height, tileSize_.height);
    if (orientation_ == TMXOrientationHex) step = TMXHexagonalLayout(tileSize_, hexSideLength_).cellStep();
    return Vec2(float(areaX_) * step.width, float(areaY_) * step.height);
}

bool TMXMapInfo::readTileset(const XMLElement* element, const std::string& folder, bool external) {
    const char* source = element->Attribute("source");
    auto* tileset = new TMXTilesetInfo();
    tilesets_.pushBack(tileset);
    // The list retains the tileset, so dropping the reference from new leaves the list as its
    // owner. The pointer stays usable below because the list still holds it.
    tileset->release();
    // The first GID comes from the map's element even when the rest stands in another file. If it
    // is missing there it becomes 0, which readTilesetBody refuses; a tileset read as external
    // keeps the default of TMXTilesetInfo instead.
    tileset->firstGid = element->UnsignedAttribute("firstgid", external ? tileset->firstGid : 0);
    if (!source) return readTilesetBody(element, tileset, folder);
    if (external) {
        log("TMX: a tileset file cannot name another one");
        return false;
    }
    const std::string path = joined(folder, source);
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    if (!files->readTextOrLog(path, &text, "TMX: the tileset file", maxTextBytes)) return false;
    tinyxml2::XMLDocument document;
    if (text.empty() || document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
        !document.RootElement() || std::strcmp(document.RootElement()->Name(), "tileset") != 0) {
        log("TMX: cannot read the tileset file \"%s\"", path.c_str());
        return false;
    }
    // Image names in a tileset file are relative to that file, not to the map, so the folder
    // changes here.
    return readTilesetBody(document.RootElement(), tileset, folderOf(files->fullPathForFilename(path)));
}

bool TMXMapInfo::readTilesetBody(const XMLElement* element, TMXTilesetInfo* tileset, const std::string& folder) {
    // This catches a tileset file whose own root names a further source, so files cannot lead to
    // one another in a chain.
    if (element->Attribute("source")) {
        log("TMX: a tileset file cannot name another one");
        return false;
    }
    const char* name = element->Attribute("name");
    tileset->name = name ? name : "";
    const int64_t tileWidth = element->Int64Attribute("tilewidth"), tileHeight = element->Int64Attribute("tileheight");
    const int64_t spacing = element->Int64Attribute("spacing"), margin = element->Int64Attribute("margin");
    const int64_t tileCount = element->Int64Attribute("tilecount");
    // First GID 0 is refused because 0 marks an empty cell. The checks run on the 64-bit values,
    // so the casts below do not cut off anything.
    if (tileset->firstGid == 0 || !sideAccepted(tileWidth, maxTileSide) || !sideAccepted(tileHeight, maxTileSide) ||
        spacing < 0 || margin < 0 || spacing > maxTileSide || margin > maxTileSide || tileCount < 0 ||
        tileCount > kTMXFlippedMask) {
        log("TMX: tileset \"%s\" refused", tileset->name.c_str());
        return false;
    }
    tileset->spacing = int(spacing);
    tileset->margin = int(margin);
    tileset->declaredTileCount = uint32_t(tileCount);
    tileset->tileSize = Size(float(tileWidth), float(tileHeight));
    if (const XMLElement* offset = element->FirstChildElement("tileoffset")) {
        // The offset keeps the file's downward y; TMXLayer::tileCentre turns it when placing a
        // tile.
        tileset->tileOffset = Vec2(float(offset->IntAttribute("x")), float(offset->IntAttribute("y")));
    }
    const XMLElement* image = element->FirstChildElement("image");
    // A tileset without an image is accepted and keeps its tile properties.
    if (image && !readTilesetImage(image, tileset, folder)) return false;
    for (auto* tile = element->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        parentElement_ = TMXPropertyTile;
        // Tile ids count from 0 within the tileset: id 4 with first GID 101 gives 105, the GID
        // under which the properties are stored.
        parentGID_ = static_cast<int>(tileset->firstGid + tile->UnsignedAttribute("id"));
        ValueMap properties = readProperties(tile);
        // Tiles without properties get no entry, so a lookup has to allow for a missing GID.
        if (!properties.empty()) tileProperties_[parentGID_] = Value(std::move(properties));
    }
    return true;
}

bool TMXMapInfo::readTilesetImage(const XMLElement* image, TMXTilesetInfo* tileset, const std::string& folder) {
    tileset->sourceImage = joined(folder, image->Attribute("source"));
    // Sizes missing in the file read as 0, which TMXLayer later replaces by the size of the
    // texture.
    tileset->imageSize = Size(float(image->IntAttribute("width")), float(image->IntAttribute("height")));
    const char* key = image->Attribute("trans");
    if (!key) return true;
    Color3B colour;
    if (!readColour(key, colour)) {
        log("TMX: colour key \"%s\" of tileset \"%s\" refused", key, tileset->name.c_str());
        return false;
    }
    tileset->colourKey = colour;
    return true;
}

TMXMapInfo::GroupSettings TMXMapInfo::applied(const XMLElement* element, const GroupSettings& outer) {
    GroupSettings settings;
    // Offsets add up from the outermost group inwards, with y still downwards; readLayer and
    // readObjectGroup turn the sum when they store it.
    settings.offset = outer.offset + Vec2(element->FloatAttribute("offsetx"), element->FloatAttribute("offsety"));
    const float opacity = std::min(1.0f, std::max(0.0f, element->FloatAttribute("opacity", 1.0f)));
    // Opacities multiply: a layer of 0.5 in a group of 0.5 has 0.25, stored as 64. Each element's
    // own value is held between 0 and 1 first, so one above 1 cannot brighten what a group dims.
    settings.opacity = outer.opacity * opacity;
    // A hidden group hides everything inside it, whatever the inner elements say.
    settings.visible = outer.visible && element->BoolAttribute("visible", true);
    return settings;
}

bool TMXMapInfo::readLayer(const XMLElement* element, const GroupSettings& group) {
    parentElement_ = TMXPropertyLayer;
    auto* layer = new TMXLayerInfo();
    layers_.pushBack(layer);
    layer->release();
    const char* name = element->Attribute("name");
    layer->name = name ? name : "";
    // Every layer of an infinite map covers the map.
    const int64_t width = infinite_ ? int64_t(mapSize_.width) : element->Int64Attribute("width", int64_t(mapSize_.width));
    const int64_t height =
        infinite_ ? int64_t(mapSize_.height) : element->Int64Attribute("height", int64_t(mapSize_.height));
    // The layer may state a size of its own that differs from the map's, so it is checked apart
    // from the map's area. It must pass before the product below becomes the number of GIDs to
    // read.
    if (!sideAccepted(width, maxSide) || !sideAccepted(height, maxSide) || width * height > maxTiles) {
        log("TMX: layer \"%s\" of %lldx%lld tiles refused", layer->name.c_str(), static_cast<long long>(width),
            static_cast<long long>(height));
        return false;
    }
    layer->layerSize = Size(float(width), float(height));
    const GroupSettings own = applied(element, group);
    layer->visible = own.visible;
    // Adding a half rounds to the nearest step instead of cutting off: 0.5 gives 128.
    layer->opacity = static_cast<uint8_t>(255.0f * own.opacity + 0.5f);
    layer->offset = Vec2(own.offset.x, -own.offset.y);
    layer->setProperties(readProperties(element));
    const XMLElement* data = element->FirstChildElement("data");
    // For an infinite map the area tells readChunks which tile coordinates the layer's array
    // covers; a finite layer needs just the number of tiles.
    const TMXTileArea area{areaX_, areaY_, width, height};
    if (!data || !(infinite_ ? readChunks(data, area, layer->tiles, layerAttribs_)
                             : readLayerData(data, std::size_t(width) * height, layer->tiles, layerAttribs_))) {
        log("TMX: the data of layer \"%s\" does not hold %dx%d tiles", layer->name.c_str(), int(width), int(height));
        return false;
    }
    return true;
}

bool TMXMapInfo::readObjectGroup(const XMLElement* element, const GroupSettings& group) {
    parentElement_ = TMXPropertyObjectGroup;
    auto* objects = new TMXObjectGroup();
    objectGroups_.pushBack(objects);
    objects->release();
    const char* name = element->Attribute("name");
    objects->setGroupName(name ? name : "");
    // Objects take the summed offset alone from the groups around them; opacity and visibility are
    // not passed on to the object group.
    const Vec2 offset = applied(element, group).offset;
    objects->setPositionOffset(Vec2(offset.x, -offset.y));
    objects->setProperties(readProperties(element));
    // Object y turns up from the top of the map's content (a hexagonal map's
    // holds the half cell of its staggered columns).
    const float mapHeight = tileMapExtent(orientation_, mapSize_, tileSize_, hexSideLength_).height;
    const Vec2 origin = objectOrigin();
    for (auto* object = element->FirstChildElement("object"); object;
         object = object->NextSiblingElement("object")) {
        parentElement_ = TMXPropertyObject;
        // Custom properties go in first, so the object's own attributes and its position replace
        // those with the same key.
        ValueMap fields = readProperties(object);
        for (const char* text : {"name", "type", "gid", "id"}) {
            if (const char* value = object->Attribute(text)) fields[text] = Value(value);
        }
        const float width = object->FloatAttribute("width"), height = object->FloatAttribute("height");
        fields["x"] = Value(object->FloatAttribute("x") - origin.x);
        // The file gives the top edge with y downwards, and the result is the bottom edge with y
        // upwards. In a map 320 high with origin 0, an object at y 100 with height 20 gets 200.
        fields["y"] = Value(mapHeight - (object->FloatAttribute("y") - origin.y) - height);
        fields["width"] = Value(width);
        fields["height"] = Value(height);
        for (auto [tag, key] : {std::pair{"polygon", "points"}, std::pair{"polyline", "polylinePoints"}}) {
            const XMLElement* shape = object->FirstChildElement(tag);
            if (!shape) continue;
            ValueVector points;
            // A malformed point list refuses the whole map, not just this object.
            if (!readPoints(shape->Attribute("points"), points)) return false;
            fields[key] = Value(std::move(points));
        }
        objects->getObjects().emplace_back(std::move(fields));
    }
    return true;
}

} // namespace cocos2d
