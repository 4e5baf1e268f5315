// "ComponentContainer": a node's components by name. Scripts cannot make
// one; "remove" takes a component object or a name.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Component.h"
#include "2d/ComponentContainer.h"

namespace {

using cocos2d::Component;
using cocos2d::ComponentContainer;
using namespace jsb;

} // namespace

// Binds a node's component store, with lookup, adding, removal and visiting as functions on an
// existing container. The script name "getComponent" stands for the engine's "get", so the two
// names must not be assumed equal. Both forms of "remove" take one argument, so only its type can
// tell them apart: a component object leads to the first candidate, a string to the second.
#define JSB_COMPONENTCONTAINER_FUNCTIONS(F)                                                                         \
    F("getComponent", js_cocos2dx_ComponentContainer_get, (Method<&ComponentContainer::get>))                     \
    F("add", js_cocos2dx_ComponentContainer_add, (Method<&ComponentContainer::add>))                              \
    F("remove", js_cocos2dx_ComponentContainer_remove,                                                            \
      (Overloaded<Candidate<JSB_MEMBER(ComponentContainer, remove, bool(Component*))>,                            \
                  Candidate<JSB_MEMBER(ComponentContainer, remove, bool(const std::string&))>>))                  \
    F("removeAll", js_cocos2dx_ComponentContainer_removeAll, (Method<&ComponentContainer::removeAll>))            \
    F("isEmpty", js_cocos2dx_ComponentContainer_isEmpty, (Method<&ComponentContainer::isEmpty>))                  \
    F("visit", js_cocos2dx_ComponentContainer_visit, (Method<&ComponentContainer::visit>))

// With refusingConstructor and an empty table of statics, this class offers scripts no way to
// obtain a container by themselves; one has to be handed over by native code.
JSB_DEFINE_CLASS(js_cocos2dx, ComponentContainer, "ComponentContainer", ComponentContainer,
                 "cocos2d::ComponentContainer", jsb::noParent, refusingConstructor, JSB_COMPONENTCONTAINER_FUNCTIONS,
                 JSB_NO_FUNCTIONS)
