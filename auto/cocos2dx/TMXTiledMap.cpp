// "TMXTiledMap": a tile map node with one layer child per layer of its map.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/TMXLayer.h"
#include "2d/TMXObjectGroup.h"
#include "2d/TMXTiledMap.h"

namespace {

// Template argument of the "ctor" row; keep it the same as the qualified name in JSB_DEFINE_CLASS.
constexpr char js_cocos2dx_TMXTiledMap_rootName[] = "cocos2d::TMXTiledMap";

using cocos2d::TMXTiledMap;
using cocos2d::Value;
using namespace jsb;

// The out-slot form: the second argument must be an engine object, but the
// properties go to a slot of the call's own, never into that object.
bool propertiesForGIDFound(TMXTiledMap* map, int gid, cocos2d::Ref*) {
    // The engine writes a pointer to the found properties here. It points at data the map owns, so
    // nothing is to be freed.
    Value* properties = nullptr;
    // Only whether the GID has properties goes back to the script; the pointer is dropped with the
    // call.
    return map->getPropertiesForGID(gid, &properties);
}

} // namespace

// getPropertiesForGID has two forms that return different things: (5, object) goes to
// propertiesForGIDFound and gives a boolean, while (5) gives the properties themselves. The const
// in Value(int) const is part of the member's type, and without it the cast would find no match.
// Map size counts tiles and tile size is per tile, so an orthogonal map of 10 by 5 tiles of 32 by
// 32 pixels covers 320 by 160 pixels.
#define JSB_TMX_TILED_MAP_FUNCTIONS(F)                                                                              \
    F("setObjectGroups", js_cocos2dx_TMXTiledMap_setObjectGroups, (Method<&TMXTiledMap::setObjectGroups>))          \
    F("getProperty", js_cocos2dx_TMXTiledMap_getProperty, (Method<&TMXTiledMap::getProperty>))                      \
    F("setMapSize", js_cocos2dx_TMXTiledMap_setMapSize, (Method<&TMXTiledMap::setMapSize>))                         \
    F("getObjectGroup", js_cocos2dx_TMXTiledMap_getObjectGroup, (Method<&TMXTiledMap::getObjectGroup>))             \
    F("getObjectGroups", js_cocos2dx_TMXTiledMap_getObjectGroups,                                                   \
      (Overloaded<Candidate<&TMXTiledMap::getObjectGroups>>))                                                       \
    F("initWithXML", js_cocos2dx_TMXTiledMap_initWithXML, (Method<&TMXTiledMap::initWithXML>))                      \
    F("initWithTMXFile", js_cocos2dx_TMXTiledMap_initWithTMXFile, (Method<&TMXTiledMap::initWithTMXFile>))          \
    F("getTileSize", js_cocos2dx_TMXTiledMap_getTileSize, (Method<&TMXTiledMap::getTileSize>))                      \
    F("getMapSize", js_cocos2dx_TMXTiledMap_getMapSize, (Method<&TMXTiledMap::getMapSize>))                         \
    F("getProperties", js_cocos2dx_TMXTiledMap_getProperties, (Method<&TMXTiledMap::getProperties>))                \
    F("getPropertiesForGID", js_cocos2dx_TMXTiledMap_getPropertiesForGID,                                           \
      (Overloaded<Candidate<&propertiesForGIDFound>,                                                                \
                  Candidate<JSB_MEMBER(TMXTiledMap, getPropertiesForGID, Value(int) const)>>))                       \
    F("setTileSize", js_cocos2dx_TMXTiledMap_setTileSize, (Method<&TMXTiledMap::setTileSize>))                      \
    F("setProperties", js_cocos2dx_TMXTiledMap_setProperties, (Method<&TMXTiledMap::setProperties>))                \
    F("getLayer", js_cocos2dx_TMXTiledMap_getLayer, (Method<&TMXTiledMap::getLayer>))                               \
    F("getMapOrientation", js_cocos2dx_TMXTiledMap_getMapOrientation, (Method<&TMXTiledMap::getMapOrientation>))    \
    F("setMapOrientation", js_cocos2dx_TMXTiledMap_setMapOrientation, (Method<&TMXTiledMap::setMapOrientation>))    \
    F("ctor", js_cocos2dx_TMXTiledMap_ctor, (CtorMethod<TMXTiledMap, js_cocos2dx_TMXTiledMap_rootName>))

// As with TMXMapInfo, the XML factory needs a resource path beside the text to find the tileset
// images.
#define JSB_TMX_TILED_MAP_STATICS(F)                                                                                \
    F("create", js_cocos2dx_TMXTiledMap_create, (Static<&TMXTiledMap::create>))                                     \
    F("createWithXML", js_cocos2dx_TMXTiledMap_createWithXML, (Static<&TMXTiledMap::createWithXML>))

// Node's prototype is the parent, and since the layers are child nodes, a script can also reach
// them through Node's child functions, not just by name through getLayer.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TMXTiledMap, TMXTiledMap)
JSB_DEFINE_CLASS(js_cocos2dx, TMXTiledMap, "TMXTiledMap", TMXTiledMap, "cocos2d::TMXTiledMap",
                 js_cocos2dx_Node_prototype, js_cocos2dx_TMXTiledMap_constructor, JSB_TMX_TILED_MAP_FUNCTIONS,
                 JSB_TMX_TILED_MAP_STATICS)
