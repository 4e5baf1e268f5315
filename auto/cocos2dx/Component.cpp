// "Component": behaviour attached to a node. Its "update", its constructor
// and "ctor"; the hand-written unit adds "onEnter" and "onExit".
#include "auto/jsb_cocos2dx_auto.h"

#include "2d/Component.h"

namespace {

constexpr char unitSourcePath[] = "..\\auto\\jsb_cocos2dx_auto.cpp";
constexpr char js_cocos2dx_Component_rootName[] = "cocos2d::Component";

using cocos2d::Component;
using namespace jsb;

} // namespace

#define JSB_COMPONENT_FUNCTIONS(F)                                                                                  \
    F("update", js_cocos2dx_Component_update, (Method<&Component::update>))                                       \
    F("ctor", js_cocos2dx_Component_ctor, (CtorMethod<Component, js_cocos2dx_Component_rootName>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Component, Component)
JSB_DEFINE_CLASS(js_cocos2dx, Component, "Component", Component, "cocos2d::Component", jsb::noParent,
                 js_cocos2dx_Component_constructor, JSB_COMPONENT_FUNCTIONS, JSB_NO_FUNCTIONS)
