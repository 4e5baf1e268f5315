// "ProtectedNode": a node with a second list of children kept for itself,
// and "NodeRGBA", the legacy coloured node.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/NodeRGBA.h"
#include "2d/ProtectedNode.h"

namespace {

// Equal to the native name in the class definition below, and to be kept so. ProtectedNode has no
// "ctor" row, so unlike the NodeRGBA name it isn't handed to a CtorMethod in this unit.
constexpr char js_cocos2dx_ProtectedNode_rootName[] = "cocos2d::ProtectedNode";
// The three underscores before NodeRGBA are the separator plus the two that begin the engine's own
// class name. Scripts see the class as "NodeRGBA", without them. Its function list holds just a
// "ctor", which takes this array as a template argument, and it has no static functions.
constexpr char js_cocos2dx___NodeRGBA_rootName[] = "cocos2d::__NodeRGBA";

using cocos2d::Node;
using cocos2d::ProtectedNode;
using cocos2d::__NodeRGBA;
using namespace jsb;
using defaults::yes;

// An inherited "ctor" ties a plain node to a subclass's object: no
// ProtectedNode function runs on it.
template <class Shape>
using Own = OwnClassOnly<ProtectedNode, Shape>;

} // namespace

// Every row is wrapped in Own, and a new one must be too. There is no "ctor" row here, so a script
// subclass that calls its inherited "ctor" gets the plain node's one; running a ProtectedNode
// member on that object would touch fields it doesn't have. The three addProtectedChild candidates
// take one, two or three arguments, so the count alone tells them apart. Default arguments aren't
// part of a member pointer's type, which is why the two removal rows restate theirs:
// removeProtectedChildByTag(5) runs with cleanup set to true.
#define JSB_PROTECTEDNODE_FUNCTIONS(F)                                                                              \
    F("addProtectedChild", js_cocos2dx_ProtectedNode_addProtectedChild,                                             \
      (Own<Overloaded<Candidate<JSB_MEMBER(ProtectedNode, addProtectedChild, void(Node*))>,                         \
                  Candidate<JSB_MEMBER(ProtectedNode, addProtectedChild, void(Node*, int))>,                        \
                  Candidate<JSB_MEMBER(ProtectedNode, addProtectedChild, void(Node*, int, int))>>>))                \
    F("disableCascadeColor", js_cocos2dx_ProtectedNode_disableCascadeColor,                                         \
      (Own<Method<&ProtectedNode::disableCascadeColor>>))                                                           \
    F("removeProtectedChildByTag", js_cocos2dx_ProtectedNode_removeProtectedChildByTag,                             \
      (Own<Method<&ProtectedNode::removeProtectedChildByTag, yes>>))                                                \
    F("reorderProtectedChild", js_cocos2dx_ProtectedNode_reorderProtectedChild,                                     \
      (Own<Method<&ProtectedNode::reorderProtectedChild>>))                                                         \
    F("removeAllProtectedChildrenWithCleanup", js_cocos2dx_ProtectedNode_removeAllProtectedChildrenWithCleanup,     \
      (Own<Method<&ProtectedNode::removeAllProtectedChildrenWithCleanup>>))                                         \
    F("disableCascadeOpacity", js_cocos2dx_ProtectedNode_disableCascadeOpacity,                                     \
      (Own<Method<&ProtectedNode::disableCascadeOpacity>>))                                                         \
    F("sortAllProtectedChildren", js_cocos2dx_ProtectedNode_sortAllProtectedChildren,                               \
      (Own<Method<&ProtectedNode::sortAllProtectedChildren>>))                                                      \
    F("getProtectedChildByTag", js_cocos2dx_ProtectedNode_getProtectedChildByTag,                                   \
      (Own<Method<&ProtectedNode::getProtectedChildByTag>>))                                                        \
    F("removeProtectedChild", js_cocos2dx_ProtectedNode_removeProtectedChild,                                       \
      (Own<Method<&ProtectedNode::removeProtectedChild, yes>>))                                                     \
    F("removeAllProtectedChildren", js_cocos2dx_ProtectedNode_removeAllProtectedChildren,                           \
      (Own<Method<&ProtectedNode::removeAllProtectedChildren>>))

// Gives scripts a real ProtectedNode, the kind of object that the Own check on the functions above
// lets through. It runs without an object, so it needs no such check itself.
#define JSB_PROTECTEDNODE_STATICS(F)                                                                                \
    F("create", js_cocos2dx_ProtectedNode_create, (Static<&ProtectedNode::create>))

// Written before the class definition, which names js_cocos2dx_ProtectedNode_constructor. The
// ordinary children are handled by functions from js_cocos2dx_Node_prototype; the list above
// covers the protected ones and the switching off of colour and opacity cascading.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ProtectedNode, ProtectedNode)
JSB_DEFINE_CLASS(js_cocos2dx, ProtectedNode, "ProtectedNode", ProtectedNode, "cocos2d::ProtectedNode",
                 js_cocos2dx_Node_prototype, js_cocos2dx_ProtectedNode_constructor, JSB_PROTECTEDNODE_FUNCTIONS,
                 JSB_PROTECTEDNODE_STATICS)

#define JSB_NODERGBA_FUNCTIONS(F)                                                                                   \
    F("ctor", js_cocos2dx___NodeRGBA_ctor, (CtorMethod<__NodeRGBA, js_cocos2dx___NodeRGBA_rootName>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, __NodeRGBA, __NodeRGBA)
JSB_DEFINE_CLASS(js_cocos2dx, __NodeRGBA, "NodeRGBA", __NodeRGBA, "cocos2d::__NodeRGBA", js_cocos2dx_Node_prototype,
                 js_cocos2dx___NodeRGBA_constructor, JSB_NODERGBA_FUNCTIONS, JSB_NO_FUNCTIONS)
