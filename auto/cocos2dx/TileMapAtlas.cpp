// "TileMapAtlas": a tile map from a Targa map over an atlas of tiles.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/RawBytes.h"

#include "2d/TileMapAtlas.h"

namespace {

// Publishes a tile map to scripts as a subclass of AtlasNode, built by create or by
// initWithTileFile and then read and changed tile by tile. The map record is the one part scripts
// cannot touch: its getter and setter are local functions in place of the engine's.
constexpr char js_cocos2dx_TileMapAtlas_rootName[] = "cocos2d::TileMapAtlas";

using cocos2d::TileMapAtlas;
using namespace jsb;

// The engine's picture record has no script form: it reads as null and is
// never received.
cocos2d::Ref* noTgaInfo(TileMapAtlas*) { return nullptr; }
// The setter row needs a parameter type to name, and RawBytes takes the record's place; the empty
// body means a call could not change the map even if it arrived.
void refuseTgaInfo(TileMapAtlas*, RawBytes) {}

} // namespace

// The full signature selects the initWithTileFile that takes two strings, tile picture and map
// file, followed by two ints for the tile's size.
#define JSB_TILE_MAP_ATLAS_FUNCTIONS(F)                                                                             \
    F("initWithTileFile", js_cocos2dx_TileMapAtlas_initWithTileFile,                                                \
      (Method<JSB_MEMBER(TileMapAtlas, initWithTileFile,                                                            \
                         bool(const std::string&, const std::string&, int, int))>))                                 \
    F("releaseMap", js_cocos2dx_TileMapAtlas_releaseMap, (Method<&TileMapAtlas::releaseMap>))                       \
    F("getTGAInfo", js_cocos2dx_TileMapAtlas_getTGAInfo, (Method<&noTgaInfo>))                                      \
    F("getTileAt", js_cocos2dx_TileMapAtlas_getTileAt, (Method<&TileMapAtlas::getTileAt>))                          \
    F("setTile", js_cocos2dx_TileMapAtlas_setTile, (Method<&TileMapAtlas::setTile>))                                \
    F("setTGAInfo", js_cocos2dx_TileMapAtlas_setTGAInfo, (Method<&refuseTgaInfo>))                                  \
    F("ctor", js_cocos2dx_TileMapAtlas_ctor, (CtorMethod<TileMapAtlas, js_cocos2dx_TileMapAtlas_rootName>))

#define JSB_TILE_MAP_ATLAS_STATICS(F)                                                                               \
    F("create", js_cocos2dx_TileMapAtlas_create, (Static<&TileMapAtlas::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TileMapAtlas, TileMapAtlas)
JSB_DEFINE_CLASS(js_cocos2dx, TileMapAtlas, "TileMapAtlas", TileMapAtlas, "cocos2d::TileMapAtlas",
                 js_cocos2dx_AtlasNode_prototype, js_cocos2dx_TileMapAtlas_constructor, JSB_TILE_MAP_ATLAS_FUNCTIONS,
                 JSB_TILE_MAP_ATLAS_STATICS)
