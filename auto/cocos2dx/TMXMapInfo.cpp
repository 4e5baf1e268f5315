// "TMXMapInfo": a tile map as read from TMX text.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/TMXMapInfo.h"

namespace {

// The "ctor" row needs a named array here because a string literal cannot be bound to a pointer or
// reference template parameter. The class definition repeats the text, and both must stay equal.
constexpr char js_cocos2dx_TMXMapInfo_rootName[] = "cocos2d::TMXMapInfo";

using cocos2d::TMXLayerInfo;
using cocos2d::TMXMapInfo;
using cocos2d::TMXObjectGroup;
using cocos2d::TMXTilesetInfo;
using cocos2d::ValueMap;
using namespace jsb;

} // namespace

// The rows cover two kinds of state. Map size, tile size, orientation, layers, tilesets, object
// groups and properties describe the finished map. The parent element, parent GID, layer
// attributes, current string and storing-characters flag are the reader's working state, which the
// engine updates while it walks the XML, so values a script sets there are liable to be
// overwritten by the next parse. The container getters for layers, tilesets, object groups and
// properties go through Overloaded, even with one candidate, while their setters use plain Method.
#define JSB_TMX_MAP_INFO_FUNCTIONS(F)                                                                               \
    F("setObjectGroups", js_cocos2dx_TMXMapInfo_setObjectGroups, (Method<&TMXMapInfo::setObjectGroups>))            \
    F("setTileSize", js_cocos2dx_TMXMapInfo_setTileSize, (Method<&TMXMapInfo::setTileSize>))                        \
    F("initWithTMXFile", js_cocos2dx_TMXMapInfo_initWithTMXFile, (Method<&TMXMapInfo::initWithTMXFile>))            \
    F("getOrientation", js_cocos2dx_TMXMapInfo_getOrientation, (Method<&TMXMapInfo::getOrientation>))               \
    F("isStoringCharacters", js_cocos2dx_TMXMapInfo_isStoringCharacters,                                            \
      (Method<&TMXMapInfo::isStoringCharacters>))                                                                   \
    F("setLayers", js_cocos2dx_TMXMapInfo_setLayers, (Method<&TMXMapInfo::setLayers>))                              \
    F("parseXMLFile", js_cocos2dx_TMXMapInfo_parseXMLFile, (Method<&TMXMapInfo::parseXMLFile>))                     \
    F("getParentElement", js_cocos2dx_TMXMapInfo_getParentElement, (Method<&TMXMapInfo::getParentElement>))         \
    F("setTMXFileName", js_cocos2dx_TMXMapInfo_setTMXFileName, (Method<&TMXMapInfo::setTMXFileName>))               \
    F("parseXMLString", js_cocos2dx_TMXMapInfo_parseXMLString, (Method<&TMXMapInfo::parseXMLString>))               \
    F("getLayers", js_cocos2dx_TMXMapInfo_getLayers, (Overloaded<Candidate<&TMXMapInfo::getLayers>>))               \
    F("getTilesets", js_cocos2dx_TMXMapInfo_getTilesets, (Overloaded<Candidate<&TMXMapInfo::getTilesets>>))         \
    F("getParentGID", js_cocos2dx_TMXMapInfo_getParentGID, (Method<&TMXMapInfo::getParentGID>))                     \
    F("setParentElement", js_cocos2dx_TMXMapInfo_setParentElement, (Method<&TMXMapInfo::setParentElement>))         \
    F("initWithXML", js_cocos2dx_TMXMapInfo_initWithXML, (Method<&TMXMapInfo::initWithXML>))                        \
    F("setParentGID", js_cocos2dx_TMXMapInfo_setParentGID, (Method<&TMXMapInfo::setParentGID>))                     \
    F("getLayerAttribs", js_cocos2dx_TMXMapInfo_getLayerAttribs, (Method<&TMXMapInfo::getLayerAttribs>))            \
    F("getTileSize", js_cocos2dx_TMXMapInfo_getTileSize, (Method<&TMXMapInfo::getTileSize>))                        \
    F("getTileProperties", js_cocos2dx_TMXMapInfo_getTileProperties, (Method<&TMXMapInfo::getTileProperties>))      \
    F("getObjectGroups", js_cocos2dx_TMXMapInfo_getObjectGroups,                                                    \
      (Overloaded<Candidate<&TMXMapInfo::getObjectGroups>>))                                                        \
    F("getTMXFileName", js_cocos2dx_TMXMapInfo_getTMXFileName, (Method<&TMXMapInfo::getTMXFileName>))               \
    F("setCurrentString", js_cocos2dx_TMXMapInfo_setCurrentString, (Method<&TMXMapInfo::setCurrentString>))         \
    F("setProperties", js_cocos2dx_TMXMapInfo_setProperties, (Method<&TMXMapInfo::setProperties>))                  \
    F("setOrientation", js_cocos2dx_TMXMapInfo_setOrientation, (Method<&TMXMapInfo::setOrientation>))               \
    F("setTileProperties", js_cocos2dx_TMXMapInfo_setTileProperties, (Method<&TMXMapInfo::setTileProperties>))      \
    F("setMapSize", js_cocos2dx_TMXMapInfo_setMapSize, (Method<&TMXMapInfo::setMapSize>))                           \
    F("setStoringCharacters", js_cocos2dx_TMXMapInfo_setStoringCharacters,                                          \
      (Method<&TMXMapInfo::setStoringCharacters>))                                                                  \
    F("getMapSize", js_cocos2dx_TMXMapInfo_getMapSize, (Method<&TMXMapInfo::getMapSize>))                           \
    F("setTilesets", js_cocos2dx_TMXMapInfo_setTilesets, (Method<&TMXMapInfo::setTilesets>))                        \
    F("getProperties", js_cocos2dx_TMXMapInfo_getProperties, (Overloaded<Candidate<&TMXMapInfo::getProperties>>))   \
    F("getCurrentString", js_cocos2dx_TMXMapInfo_getCurrentString, (Method<&TMXMapInfo::getCurrentString>))         \
    F("setLayerAttribs", js_cocos2dx_TMXMapInfo_setLayerAttribs, (Method<&TMXMapInfo::setLayerAttribs>))            \
    F("ctor", js_cocos2dx_TMXMapInfo_ctor, (CtorMethod<TMXMapInfo, js_cocos2dx_TMXMapInfo_rootName>))

// The two factories mirror initWithTMXFile and initWithXML. The XML form takes a resource path
// beside the text, because text alone has no location from which to resolve the relative paths of
// tileset images. For a file, the engine derives that location from the file's own path. Neither
// engine function has overloads, so plain Static is enough.
#define JSB_TMX_MAP_INFO_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_TMXMapInfo_create, (Static<&TMXMapInfo::create>))                                       \
    F("createWithXML", js_cocos2dx_TMXMapInfo_createWithXML, (Static<&TMXMapInfo::createWithXML>))

// This class stands alone in script, with jsb::noParent, because it is a description of a map and
// not a node. The node that displays such a map is TMXTiledMap, whose definition names Node's
// prototype. As in the other units, the name js_cocos2dx_TMXMapInfo_constructor follows from the
// prefix and class given here.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TMXMapInfo, TMXMapInfo)
JSB_DEFINE_CLASS(js_cocos2dx, TMXMapInfo, "TMXMapInfo", TMXMapInfo, "cocos2d::TMXMapInfo", jsb::noParent,
                 js_cocos2dx_TMXMapInfo_constructor, JSB_TMX_MAP_INFO_FUNCTIONS, JSB_TMX_MAP_INFO_STATICS)
