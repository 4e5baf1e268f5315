// "TMXLayer": one tile layer of a map, a batch node whose tiles are sprites.
// "getTileFlagsAt" and "getTiles" come from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/RawBytes.h"

#include "2d/Sprite.h"
#include "2d/TMXLayer.h"
#include "2d/TMXLayerInfo.h"
#include "2d/TMXMapInfo.h"

namespace {

// Passed to CtorMethod by the "ctor" row, and has to agree with the qualified name in the class
// definition.
constexpr char js_cocos2dx_TMXLayer_rootName[] = "cocos2d::TMXLayer";

using cocos2d::TMXLayer;
using cocos2d::TMXTileFlags;
using cocos2d::Vec2;
using namespace jsb;

// Fills the third parameter of gidAt when a script passes only a position. Namespace scope gives
// it the static storage that an object named in a template argument needs. So getTileGIDAt(p)
// becomes gidAt(layer, p, noFlagsSlot), which ignores the slot and returns layer->getTileGIDAt(p).
const RawBytes noFlagsSlot{};

// The flags out-slot has no script form: only the one-argument call reads.
uint32_t gidAt(TMXLayer* layer, const Vec2& position, RawBytes) { return layer->getTileGIDAt(position); }

// The raw tile array has no script form either.
void refuseTiles(TMXLayer*, RawBytes) {}

} // namespace

// getTileGIDAt and setTiles bind the local wrappers because the engine signatures hold raw
// pointers. The body behind setTiles is empty, so that row never alters a layer's tiles;
// setTileGID changes single tiles, with flip flags in its three-argument form and without them in
// its two-argument form. A GID of 0 stands for no tile, as in the TMX format. releaseMap frees the
// GID array that tile lookups and changes rely on, so a script should call it only when it is done
// with them.
#define JSB_TMX_LAYER_FUNCTIONS(F)                                                                                  \
    F("getTileGIDAt", js_cocos2dx_TMXLayer_getTileGIDAt, (Method<&gidAt, noFlagsSlot>))                             \
    F("getPositionAt", js_cocos2dx_TMXLayer_getPositionAt, (Method<&TMXLayer::getPositionAt>))                      \
    F("setLayerOrientation", js_cocos2dx_TMXLayer_setLayerOrientation, (Method<&TMXLayer::setLayerOrientation>))    \
    F("releaseMap", js_cocos2dx_TMXLayer_releaseMap, (Method<&TMXLayer::releaseMap>))                               \
    F("setTiles", js_cocos2dx_TMXLayer_setTiles, (Method<&refuseTiles>))                                            \
    F("getLayerSize", js_cocos2dx_TMXLayer_getLayerSize, (Method<&TMXLayer::getLayerSize>))                         \
    F("setMapTileSize", js_cocos2dx_TMXLayer_setMapTileSize, (Method<&TMXLayer::setMapTileSize>))                   \
    F("getLayerOrientation", js_cocos2dx_TMXLayer_getLayerOrientation, (Method<&TMXLayer::getLayerOrientation>))    \
    F("setProperties", js_cocos2dx_TMXLayer_setProperties, (Method<&TMXLayer::setProperties>))                      \
    F("setLayerName", js_cocos2dx_TMXLayer_setLayerName, (Method<&TMXLayer::setLayerName>))                         \
    F("removeTileAt", js_cocos2dx_TMXLayer_removeTileAt, (Method<&TMXLayer::removeTileAt>))                         \
    F("initWithTilesetInfo", js_cocos2dx_TMXLayer_initWithTilesetInfo, (Method<&TMXLayer::initWithTilesetInfo>))    \
    F("setupTiles", js_cocos2dx_TMXLayer_setupTiles, (Method<&TMXLayer::setupTiles>))                               \
    F("setTileGID", js_cocos2dx_TMXLayer_setTileGID,                                                                \
      (Overloaded<Candidate<JSB_MEMBER(TMXLayer, setTileGID, void(uint32_t, const Vec2&, TMXTileFlags))>,           \
                  Candidate<JSB_MEMBER(TMXLayer, setTileGID, void(uint32_t, const Vec2&))>>))                       \
    F("getMapTileSize", js_cocos2dx_TMXLayer_getMapTileSize, (Method<&TMXLayer::getMapTileSize>))                   \
    F("getProperty", js_cocos2dx_TMXLayer_getProperty, (Method<&TMXLayer::getProperty>))                            \
    F("setLayerSize", js_cocos2dx_TMXLayer_setLayerSize, (Method<&TMXLayer::setLayerSize>))                         \
    F("getLayerName", js_cocos2dx_TMXLayer_getLayerName, (Method<&TMXLayer::getLayerName>))                         \
    F("setTileSet", js_cocos2dx_TMXLayer_setTileSet, (Method<&TMXLayer::setTileSet>))                               \
    F("getTileSet", js_cocos2dx_TMXLayer_getTileSet, (Method<&TMXLayer::getTileSet>))                               \
    F("getProperties", js_cocos2dx_TMXLayer_getProperties, (Overloaded<Candidate<&TMXLayer::getProperties>>))       \
    F("getTileAt", js_cocos2dx_TMXLayer_getTileAt, (Method<&TMXLayer::getTileAt>))                                  \
    F("ctor", js_cocos2dx_TMXLayer_ctor, (CtorMethod<TMXLayer, js_cocos2dx_TMXLayer_rootName>))

// A layer made here still has no tile sprites: setupTiles has to follow, which the engine does
// itself for the layers of a TMXTiledMap.
#define JSB_TMX_LAYER_STATICS(F) F("create", js_cocos2dx_TMXLayer_create, (Static<&TMXLayer::create>))

// The parent prototype is SpriteBatchNode's, not Node's, so batch node rows such as getTexture and
// setBlendFunc also answer on a tile layer, including the helper-bound getTextureAtlas and
// setTextureAtlas. A row here with the same script name, such as "ctor", hides the inherited one.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TMXLayer, TMXLayer)
JSB_DEFINE_CLASS(js_cocos2dx, TMXLayer, "TMXLayer", TMXLayer, "cocos2d::TMXLayer", js_cocos2dx_SpriteBatchNode_prototype,
                 js_cocos2dx_TMXLayer_constructor, JSB_TMX_LAYER_FUNCTIONS, JSB_TMX_LAYER_STATICS)
