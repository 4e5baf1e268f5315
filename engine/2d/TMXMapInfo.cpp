#include "2d/TMXMapInfo.h"

#include "2d/TMXLayerData.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "files/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace cocos2d {

namespace {

using tinyxml2::XMLElement;

// TMX text longer than this is refused before it is parsed.
constexpr std::size_t maxTextBytes = 64u << 20;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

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
        const uint64_t end = count ? uint64_t(tileset->firstGid) + count : uint64_t(UINT32_MAX);
        ranges.push_back({std::max(tileset->firstGid, 1u), uint32_t(std::min<uint64_t>(end, UINT32_MAX))});
    }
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

// The hexagonal layout drawn here: columns of tiles, every odd one half a
// tile lower (what a map without stagger attributes means).
bool hexagonalColumnsShiftDown(const XMLElement* map) {
    const char* axis = map->Attribute("staggeraxis");
    const char* index = map->Attribute("staggerindex");
    return (!axis || !std::strcmp(axis, "x")) && (!index || !std::strcmp(index, "odd"));
}

bool sideAccepted(int side, int limit) { return side > 0 && side <= limit; }

// Whether the map's layers together hold no more than `limit` tiles. A layer
// of a size refused on its own is left to its reading, which refuses it.
bool layersWithin(const XMLElement* map, int width, int height, long limit) {
    long tiles = 0;
    for (auto* layer = map->FirstChildElement("layer"); layer; layer = layer->NextSiblingElement("layer")) {
        const int layerWidth = layer->IntAttribute("width", width), layerHeight = layer->IntAttribute("height", height);
        if (!sideAccepted(layerWidth, TMXMapInfo::maxSide) || !sideAccepted(layerHeight, TMXMapInfo::maxSide)) continue;
        tiles += long(layerWidth) * layerHeight;
        if (tiles > limit) return false;
    }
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

void TMXMapInfo::clear() {
    orientation_ = TMXOrientationOrtho;
    mapSize_ = Size();
    tileSize_ = Size();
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
    resources_.clear();
    if (tmxFileName_.empty()) {
        log("TMX: no file \"%s\"", tmxFile.c_str());
        return false;
    }
    return parseXMLFile(tmxFileName_);
}

bool TMXMapInfo::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
    tmxFileName_.clear();
    resources_ = resourcePath;
    return parseXMLString(tmxString);
}

bool TMXMapInfo::parseXMLFile(const std::string& xmlFilename) {
    FileUtils* files = FileUtils::getInstance();
    if (xmlFilename.empty() || files->getFileSize(xmlFilename) > static_cast<long>(maxTextBytes)) {
        log("TMX: cannot read \"%s\"", xmlFilename.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(xmlFilename);
    if (text.empty()) {
        log("TMX: cannot read \"%s\"", xmlFilename.c_str());
        return false;
    }
    tmxFileName_ = files->fullPathForFilename(xmlFilename);
    return parseXMLString(text);
}

std::string TMXMapInfo::baseFolder() const {
    if (!tmxFileName_.empty()) return folderOf(tmxFileName_);
    if (resources_.empty() || resources_.back() == '/') return resources_;
    return resources_ + "/";
}

bool TMXMapInfo::parseXMLString(const std::string& xmlString) {
    clear();
    tinyxml2::XMLDocument document;
    if (xmlString.size() > maxTextBytes ||
        document.Parse(xmlString.data(), xmlString.size()) != tinyxml2::XML_SUCCESS) {
        log("TMX: the map text is not well-formed XML");
        return false;
    }
    const XMLElement* map = document.RootElement();
    if (!map || std::strcmp(map->Name(), "map") != 0 || !readMap(map)) {
        clear();
        return false;
    }
    return true;
}

bool TMXMapInfo::readMap(const XMLElement* map) {
    parentElement_ = TMXPropertyMap;
    const char* orientation = map->Attribute("orientation");
    if (!orientation || !std::strcmp(orientation, "orthogonal")) {
        orientation_ = TMXOrientationOrtho;
    } else if (!std::strcmp(orientation, "isometric")) {
        orientation_ = TMXOrientationIso;
    } else if (!std::strcmp(orientation, "hexagonal") && hexagonalColumnsShiftDown(map)) {
        orientation_ = TMXOrientationHex;
    } else {
        log("TMX: orientation \"%s\" is not supported", orientation);
        return false;
    }
    const int width = map->IntAttribute("width"), height = map->IntAttribute("height");
    const int tileWidth = map->IntAttribute("tilewidth"), tileHeight = map->IntAttribute("tileheight");
    if (!sideAccepted(width, maxSide) || !sideAccepted(height, maxSide) || long(width) * height > maxTiles ||
        !sideAccepted(tileWidth, maxTileSide) || !sideAccepted(tileHeight, maxTileSide)) {
        log("TMX: map size %dx%d of %dx%d tiles refused", width, height, tileWidth, tileHeight);
        return false;
    }
    if (!layersWithin(map, width, height, maxMapTiles)) {
        log("TMX: the layers of the map hold more than %ld tiles together; the map is refused", maxMapTiles);
        return false;
    }
    mapSize_ = Size(float(width), float(height));
    tileSize_ = Size(float(tileWidth), float(tileHeight));
    properties_ = readProperties(map);
    for (auto* child = map->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Name();
        bool ok = true;
        if (!std::strcmp(name, "tileset")) ok = readTileset(child, baseFolder(), false);
        else if (!std::strcmp(name, "layer")) ok = readLayer(child);
        else if (!std::strcmp(name, "objectgroup")) ok = readObjectGroup(child);
        if (!ok) return false;
    }
    for (TMXLayerInfo* layer : layers_) {
        if (!everyTileKnown(tilesets_, layer)) return false;
    }
    parentElement_ = TMXPropertyNone;
    return true;
}

bool TMXMapInfo::readTileset(const XMLElement* element, const std::string& folder, bool external) {
    const char* source = element->Attribute("source");
    auto* tileset = new TMXTilesetInfo();
    tilesets_.pushBack(tileset);
    tileset->release();
    tileset->firstGid = element->UnsignedAttribute("firstgid", external ? tileset->firstGid : 0);
    if (!source) return readTilesetBody(element, tileset, folder);
    if (external) {
        log("TMX: a tileset file cannot name another one");
        return false;
    }
    const std::string path = joined(folder, source);
    FileUtils* files = FileUtils::getInstance();
    const std::string text = files->getFileSize(path) > long(maxTextBytes) ? "" : files->getStringFromFile(path);
    tinyxml2::XMLDocument document;
    if (text.empty() || document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
        !document.RootElement() || std::strcmp(document.RootElement()->Name(), "tileset") != 0) {
        log("TMX: cannot read the tileset file \"%s\"", path.c_str());
        return false;
    }
    return readTilesetBody(document.RootElement(), tileset, folderOf(files->fullPathForFilename(path)));
}

bool TMXMapInfo::readTilesetBody(const XMLElement* element, TMXTilesetInfo* tileset, const std::string& folder) {
    if (element->Attribute("source")) {
        log("TMX: a tileset file cannot name another one");
        return false;
    }
    const char* name = element->Attribute("name");
    tileset->name = name ? name : "";
    const int tileWidth = element->IntAttribute("tilewidth"), tileHeight = element->IntAttribute("tileheight");
    tileset->spacing = element->IntAttribute("spacing");
    tileset->margin = element->IntAttribute("margin");
    tileset->declaredTileCount = element->UnsignedAttribute("tilecount");
    if (tileset->firstGid == 0 || !sideAccepted(tileWidth, maxTileSide) || !sideAccepted(tileHeight, maxTileSide) ||
        tileset->spacing < 0 || tileset->margin < 0 || tileset->spacing > maxTileSide ||
        tileset->margin > maxTileSide || tileset->declaredTileCount > kTMXFlippedMask) {
        log("TMX: tileset \"%s\" refused", tileset->name.c_str());
        return false;
    }
    tileset->tileSize = Size(float(tileWidth), float(tileHeight));
    if (const XMLElement* image = element->FirstChildElement("image")) {
        tileset->sourceImage = joined(folder, image->Attribute("source"));
        tileset->imageSize = Size(float(image->IntAttribute("width")), float(image->IntAttribute("height")));
    }
    for (auto* tile = element->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        parentElement_ = TMXPropertyTile;
        parentGID_ = static_cast<int>(tileset->firstGid + tile->UnsignedAttribute("id"));
        ValueMap properties = readProperties(tile);
        if (!properties.empty()) tileProperties_[parentGID_] = Value(std::move(properties));
    }
    return true;
}

bool TMXMapInfo::readLayer(const XMLElement* element) {
    parentElement_ = TMXPropertyLayer;
    auto* layer = new TMXLayerInfo();
    layers_.pushBack(layer);
    layer->release();
    const char* name = element->Attribute("name");
    layer->name = name ? name : "";
    const int width = element->IntAttribute("width", int(mapSize_.width));
    const int height = element->IntAttribute("height", int(mapSize_.height));
    if (!sideAccepted(width, maxSide) || !sideAccepted(height, maxSide) || long(width) * height > maxTiles) {
        log("TMX: layer \"%s\" of %dx%d tiles refused", layer->name.c_str(), width, height);
        return false;
    }
    layer->layerSize = Size(float(width), float(height));
    layer->visible = element->BoolAttribute("visible", true);
    const float opacity = std::min(1.0f, std::max(0.0f, element->FloatAttribute("opacity", 1.0f)));
    layer->opacity = static_cast<uint8_t>(255.0f * opacity + 0.5f);
    layer->offset = Vec2(element->FloatAttribute("offsetx"), -element->FloatAttribute("offsety"));
    layer->setProperties(readProperties(element));
    const XMLElement* data = element->FirstChildElement("data");
    if (!data || !readLayerData(data, std::size_t(width) * height, layer->tiles, layerAttribs_)) {
        log("TMX: the data of layer \"%s\" does not hold %dx%d tiles", layer->name.c_str(), width, height);
        return false;
    }
    return true;
}

bool TMXMapInfo::readObjectGroup(const XMLElement* element) {
    parentElement_ = TMXPropertyObjectGroup;
    auto* group = new TMXObjectGroup();
    objectGroups_.pushBack(group);
    group->release();
    const char* name = element->Attribute("name");
    group->setGroupName(name ? name : "");
    group->setPositionOffset(Vec2(element->FloatAttribute("offsetx"), -element->FloatAttribute("offsety")));
    group->setProperties(readProperties(element));
    const float mapHeight = mapSize_.height * tileSize_.height;
    for (auto* object = element->FirstChildElement("object"); object;
         object = object->NextSiblingElement("object")) {
        parentElement_ = TMXPropertyObject;
        ValueMap fields = readProperties(object);
        for (const char* text : {"name", "type", "gid", "id"}) {
            if (const char* value = object->Attribute(text)) fields[text] = Value(value);
        }
        const float width = object->FloatAttribute("width"), height = object->FloatAttribute("height");
        fields["x"] = Value(object->FloatAttribute("x"));
        fields["y"] = Value(mapHeight - object->FloatAttribute("y") - height);
        fields["width"] = Value(width);
        fields["height"] = Value(height);
        for (auto [tag, key] : {std::pair{"polygon", "points"}, std::pair{"polyline", "polylinePoints"}}) {
            const XMLElement* shape = object->FirstChildElement(tag);
            if (!shape) continue;
            ValueVector points;
            if (!readPoints(shape->Attribute("points"), points)) return false;
            fields[key] = Value(std::move(points));
        }
        group->getObjects().emplace_back(std::move(fields));
    }
    return true;
}

} // namespace cocos2d
