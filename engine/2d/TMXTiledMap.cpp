/*
 * Turns a tile map description into a node with one child per layer. Both init methods read the
 * text into a temporary TMXMapInfo and hand it to buildWithMapInfo, which copies the map-wide data
 * and lets the layer nodes take over the tiles. The map keeps no pointer to the description, so
 * its getters and lookups work from the copies and the children alone.
 */
#include "2d/TMXTiledMap.h"
#include "base/ValueLookup.h"

#include "2d/TMXHexagonalLayout.h"
#include "2d/TMXLayer.h"
#include "2d/TMXMapInfo.h"
#include "2d/TMXSizeCheck.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/RefPtr.h"

namespace cocos2d {

namespace {

// The tileset of the layer's first tile (the first tileset when it has none).
TMXTilesetInfo* tilesetForLayer(TMXMapInfo* info, const TMXLayerInfo* layer) {
    Vector<TMXTilesetInfo*>& tilesets = info->getTilesets();
    for (uint32_t gid : layer->tiles) {
        // With the flag bits masked off, 0 is an empty cell: 0x80000000 carries a flip bit but no
        // tile.
        if ((gid & kTMXFlippedMask) == 0) continue;
        for (TMXTilesetInfo* tileset : tilesets) {
            if (tileset->holds(gid)) return tileset;
        }
        // The first real tile decides alone; when no tileset holds it the layer gets none, which
        // fails the whole map.
        return nullptr;
    }
    return tilesets.empty() ? nullptr : tilesets.at(0);
}

} // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    auto* map = new TMXTiledMap();
    return autoreleasedIf(map, map->initWithTMXFile(tmxFile));
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    auto* map = new TMXTiledMap();
    return autoreleasedIf(map, map->initWithXML(tmxString, resourcePath));
}

namespace {

RefPtr<TMXMapInfo> newMapInfo() {
    RefPtr<TMXMapInfo> info(new TMXMapInfo());
    // The RefPtr holds a reference of its own, so the one from new is given up here.
    info->release();
    return info;
}

} // namespace

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    RefPtr<TMXMapInfo> info = newMapInfo();
    // A failed read stops here, before buildWithMapInfo drops the present children.
    return info->initWithTMXFile(tmxFile) && buildWithMapInfo(info.get());
}

bool TMXTiledMap::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
    RefPtr<TMXMapInfo> info = newMapInfo();
    return info->initWithXML(tmxString, resourcePath) && buildWithMapInfo(info.get());
}

// The description is this map's own: its layers' tiles move into the layer
// nodes.
bool TMXTiledMap::buildWithMapInfo(TMXMapInfo* info) {
    removeAllChildren();
    mapSize_ = info->getMapSize();
    tileSize_ = info->getTileSize();
    mapOrientation_ = info->getOrientation();
    objectGroups_ = info->getObjectGroups();
    properties_ = info->getProperties();
    tileProperties_ = info->getTileProperties();
    int index = 0;
    for (TMXLayerInfo* layerInfo : info->getLayers()) {
        TMXTilesetInfo* tileset = tilesetForLayer(info, layerInfo);
        TMXLayer* layer = tileset ? TMXLayer::createTakingTiles(tileset, layerInfo, info) : nullptr;
        if (!layer) {
            log("TMXTiledMap: layer \"%s\" could not be made", layerInfo->name.c_str());
            // One failed layer undoes those already added, but the sizes, groups and properties
            // copied above stay.
            removeAllChildren();
            return false;
        }
        // The index is both draw order and tag, so layers stack in file order and the first has
        // tag 0.
        addChild(layer, index, index);
        drawAsOwn(layer);
        ++index;
    }
    // Reckoned only here: the size and orientation setters leave the content size and the layers
    // as they are.
    setContentSize(tileMapExtent(mapOrientation_, mapSize_, tileSize_, info->getHexSideLength()));
    return true;
}

void TMXTiledMap::setMapSize(const Size& size) {
    if (tileMapSizeAccepted(size, TMXSizeUnit::tiles, "TMXTiledMap.setMapSize")) mapSize_ = size;
}

void TMXTiledMap::setTileSize(const Size& size) {
    if (tileMapSizeAccepted(size, TMXSizeUnit::tilePixels, "TMXTiledMap.setTileSize")) tileSize_ = size;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        // Children that are not layers are skipped; of layers with the same name the first child
        // wins.
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (TMXObjectGroup* group : objectGroups_) {
        if (group->getGroupName() == name) return group;
    }
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const { return valueAt(properties_, name.c_str()); }

Value TMXTiledMap::getPropertiesForGID(int gid) const {
    const auto found = tileProperties_.find(gid);
    return found == tileProperties_.end() ? Value() : found->second;
}

bool TMXTiledMap::getPropertiesForGID(int gid, Value** value) {
    const auto found = tileProperties_.find(gid);
    if (found == tileProperties_.end()) return false;
    // The pointer leads into the map's own store: writes through it change the map, and it must
    // not be kept across a rebuild.
    if (value) *value = &found->second;
    return true;
}

std::string TMXTiledMap::getDescription() const {
    return "<TMXTiledMap | Tag = " + std::to_string(getTag()) + ", Layers = " + std::to_string(getChildrenCount()) +
           ">";
}

} // namespace cocos2d
