// "ClippingNode": a node whose children show only where its stencil draws.
// Its "init" comes from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/ClippingNode.h"

namespace {

// Describes the clipping node to the script engine in two row tables, one for functions called on
// an object and one for functions called on the class. The class definition at the end takes both
// tables as macros, along with the constructor defined just before it. A row pairs the script name
// with an identifier for the wrapper and the wrapper type that reaches the engine member. The
// class is linked to the prototype of "Node", so what any node can do is not repeated here.
constexpr char js_cocos2dx_ClippingNode_rootName[] = "cocos2d::ClippingNode";

using cocos2d::ClippingNode;
using cocos2d::Node;
using namespace jsb;

} // namespace

#define JSB_CLIPPINGNODE_FUNCTIONS(F)                                                                              \
    F("hasContent", js_cocos2dx_ClippingNode_hasContent, (Method<&ClippingNode::hasContent>))                      \
    F("setInverted", js_cocos2dx_ClippingNode_setInverted, (Method<&ClippingNode::setInverted>))                   \
    F("setStencil", js_cocos2dx_ClippingNode_setStencil, (Method<&ClippingNode::setStencil>))                      \
    F("getAlphaThreshold", js_cocos2dx_ClippingNode_getAlphaThreshold, (Method<&ClippingNode::getAlphaThreshold>)) \
    F("getStencil", js_cocos2dx_ClippingNode_getStencil, (Method<&ClippingNode::getStencil>))                      \
    F("setAlphaThreshold", js_cocos2dx_ClippingNode_setAlphaThreshold, (Method<&ClippingNode::setAlphaThreshold>)) \
    F("isInverted", js_cocos2dx_ClippingNode_isInverted, (Method<&ClippingNode::isInverted>))

// "create" has two forms in the engine, so its bare address would be ambiguous and each candidate
// spells out a full signature. They differ in argument count: one node picks the stencil form, no
// argument the plain one. The outer parentheses keep the commas between candidates from splitting
// the row, since the preprocessor does not treat angle brackets as grouping.
#define JSB_CLIPPINGNODE_STATICS(F)                                                                                \
    F("create", js_cocos2dx_ClippingNode_create,                                                                   \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(ClippingNode, create, ClippingNode*(Node*))>,                  \
                        Candidate<JSB_STATIC_MEMBER(ClippingNode, create, ClippingNode*())>>))

// The constructor has to come first, because the class definition names
// js_cocos2dx_ClippingNode_constructor as one of its arguments.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ClippingNode, ClippingNode)
JSB_DEFINE_CLASS(js_cocos2dx, ClippingNode, "ClippingNode", ClippingNode, "cocos2d::ClippingNode",
                 js_cocos2dx_Node_prototype, js_cocos2dx_ClippingNode_constructor, JSB_CLIPPINGNODE_FUNCTIONS,
                 JSB_CLIPPINGNODE_STATICS)
