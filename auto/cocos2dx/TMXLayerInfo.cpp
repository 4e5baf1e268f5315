// "TMXLayerInfo": one tile layer of a map description.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/TMXLayerInfo.h"

namespace {

// Has to agree with the qualified name given to JSB_DEFINE_CLASS.
constexpr char js_cocos2dx_TMXLayerInfo_rootName[] = "cocos2d::TMXLayerInfo";

using cocos2d::TMXLayerInfo;
using namespace jsb;

} // namespace

// Only the properties are reachable through these rows; there is no "ctor" row, unlike in
// TMXLayer.
#define JSB_TMX_LAYER_INFO_FUNCTIONS(F)                                                                             \
    F("setProperties", js_cocos2dx_TMXLayerInfo_setProperties, (Method<&TMXLayerInfo::setProperties>))              \
    F("getProperties", js_cocos2dx_TMXLayerInfo_getProperties, (Method<&TMXLayerInfo::getProperties>))

// JSB_NO_FUNCTIONS fills the place of the statics list, as the class offers no factory to scripts.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TMXLayerInfo, TMXLayerInfo)
JSB_DEFINE_CLASS(js_cocos2dx, TMXLayerInfo, "TMXLayerInfo", TMXLayerInfo, "cocos2d::TMXLayerInfo", jsb::noParent,
                 js_cocos2dx_TMXLayerInfo_constructor, JSB_TMX_LAYER_INFO_FUNCTIONS, JSB_NO_FUNCTIONS)
