// "ParallaxNode": a node moving its children by ratios of its own movement.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/RawBytes.h"

#include "2d/ParallaxNode.h"

namespace {

// Binds cocos2d::ParallaxNode to a script class whose parent is the Node prototype. Two macro
// tables list the rows: script name, generated function name, and the wrapper type that makes the
// native call. The constructor and class macros at the end take those tables and turn them into
// definitions. The name below is a constexpr array because the "ctor" row passes it as a template
// argument, which a string literal cannot be.
constexpr char js_cocos2dx_ParallaxNode_rootName[] = "cocos2d::ParallaxNode";

using cocos2d::Node;
using cocos2d::ParallaxNode;
using cocos2d::Vec2;
using namespace jsb;

// The parallax array has no script form: read as null, never written.
ParallaxNode* noParallaxArray(ParallaxNode*) { return nullptr; }
// Takes the node as an explicit first parameter so that a free function can stand in a row where
// the others give a member pointer. The empty body leaves the node unchanged whatever arrives.
void setParallaxArray(ParallaxNode*, RawBytes) {}

} // namespace

// The third item of a row sits in its own parentheses because angle brackets do not shield commas
// from the preprocessor; without them the two arguments of CtorMethod would reach F as separate
// macro arguments. For addChild, JSB_MEMBER spells out the signature with a child, an int and two
// vectors, which picks that overload by type.
#define JSB_PARALLAXNODE_FUNCTIONS(F)                                                                              \
    F("getParallaxArray", js_cocos2dx_ParallaxNode_getParallaxArray, (Overloaded<Candidate<&noParallaxArray>>))    \
    F("addChild", js_cocos2dx_ParallaxNode_addChild,                                                               \
      (Method<JSB_MEMBER(ParallaxNode, addChild, void(Node*, int, const Vec2&, const Vec2&))>))                    \
    F("removeAllChildrenWithCleanup", js_cocos2dx_ParallaxNode_removeAllChildrenWithCleanup,                       \
      (Method<&ParallaxNode::removeAllChildrenWithCleanup>))                                                        \
    F("setParallaxArray", js_cocos2dx_ParallaxNode_setParallaxArray, (Method<&setParallaxArray>))                  \
    F("ctor", js_cocos2dx_ParallaxNode_ctor, (CtorMethod<ParallaxNode, js_cocos2dx_ParallaxNode_rootName>))

// Factories are kept apart from the instance rows because they take no object: Static wraps a
// plain function pointer.
#define JSB_PARALLAXNODE_STATICS(F)                                                                                \
    F("create", js_cocos2dx_ParallaxNode_create, (Static<&ParallaxNode::create>))

// The constructor is defined first because the class definition below names
// js_cocos2dx_ParallaxNode_constructor. Both tables are passed by bare name, and a function-like
// macro without parentheses stays unexpanded until it is applied to a row macro.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ParallaxNode, ParallaxNode)
JSB_DEFINE_CLASS(js_cocos2dx, ParallaxNode, "ParallaxNode", ParallaxNode, "cocos2d::ParallaxNode",
                 js_cocos2dx_Node_prototype, js_cocos2dx_ParallaxNode_constructor, JSB_PARALLAXNODE_FUNCTIONS,
                 JSB_PARALLAXNODE_STATICS)
