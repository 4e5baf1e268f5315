// "TMXTilesetInfo": one tileset of a map description.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/TMXTilesetInfo.h"

namespace {

// Gives scripts a root class for one tileset record with a single function, getRectForGID, which
// runs the engine's member directly; there are no static functions.
constexpr char js_cocos2dx_TMXTilesetInfo_rootName[] = "cocos2d::TMXTilesetInfo";

using cocos2d::TMXTilesetInfo;
using namespace jsb;

} // namespace

#define JSB_TMX_TILESET_INFO_FUNCTIONS(F)                                                                           \
    F("getRectForGID", js_cocos2dx_TMXTilesetInfo_getRectForGID, (Method<&TMXTilesetInfo::getRectForGID>))

// Stays ahead of the class definition, which takes js_cocos2dx_TMXTilesetInfo_constructor as an
// argument.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TMXTilesetInfo, TMXTilesetInfo)
JSB_DEFINE_CLASS(js_cocos2dx, TMXTilesetInfo, "TMXTilesetInfo", TMXTilesetInfo, "cocos2d::TMXTilesetInfo",
                 jsb::noParent, js_cocos2dx_TMXTilesetInfo_constructor, JSB_TMX_TILESET_INFO_FUNCTIONS,
                 JSB_NO_FUNCTIONS)
