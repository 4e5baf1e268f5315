// "Component": behaviour attached to a node. Its "update" is the one native
// the host compares with a script's own; the hand-written unit adds
// "onEnter" and "onExit".
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Component.h"
#include "2d/Node.h"

namespace {

// Binds the component base class as a root class: it has no parent prototype, so what scripts can
// call on a component is what the table here gives, plus what the hand-written unit adds. Scripts
// have a constructor, a "ctor" function and the static "create" as ways to set one up. The name
// declared here is shared with the "ctor" row.
constexpr char js_cocos2dx_Component_rootName[] = "cocos2d::Component";

using cocos2d::Component;
using namespace jsb;

} // namespace

// "ctor" takes the root name as a template argument. A string literal is not allowed there, which
// is why the name is an array at namespace scope and must be declared before the rows are
// expanded.
#define JSB_COMPONENT_FUNCTIONS(F)                                                                                  \
    F("update", js_cocos2dx_Component_update, (Method<&Component::update>))                                       \
    F("getName", js_cocos2dx_Component_getName, (Method<&Component::getName>))                                    \
    F("setName", js_cocos2dx_Component_setName, (Method<&Component::setName>))                                    \
    F("isEnabled", js_cocos2dx_Component_isEnabled, (Method<&Component::isEnabled>))                              \
    F("setEnabled", js_cocos2dx_Component_setEnabled, (Method<&Component::setEnabled>))                           \
    F("getOwner", js_cocos2dx_Component_getOwner, (Method<&Component::getOwner>))                                 \
    F("setOwner", js_cocos2dx_Component_setOwner, (Method<&Component::setOwner>))                                 \
    F("init", js_cocos2dx_Component_init, (Method<&Component::init>))                                             \
    F("ctor", js_cocos2dx_Component_ctor, (CtorMethod<Component, js_cocos2dx_Component_rootName>))

// "create" has a single form, so its address is enough and no candidate signatures are needed.
#define JSB_COMPONENT_STATICS(F) F("create", js_cocos2dx_Component_create, (Static<&Component::create>))

// Defined before the class, which refers to the constructor by its full name.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Component, Component)
JSB_DEFINE_CLASS(js_cocos2dx, Component, "Component", Component, "cocos2d::Component", jsb::noParent,
                 js_cocos2dx_Component_constructor, JSB_COMPONENT_FUNCTIONS, JSB_COMPONENT_STATICS)
