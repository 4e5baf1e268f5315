// "PhysicsDebugNode" in "cc": a draw node drawing the shapes of a physics space,
// the space given and given back by handle.
#include "auto/jsb_cocos2dx_auto.h"
#include "chipmunk/PhysicsHandleArguments.h"
#include "chipmunk/PhysicsNodeShapes.h"

#include "physics/PhysicsDebugNode.h"

namespace {

// Lets scripts create a physics debug node and read or change the space it draws. Small adapter
// functions stand between the script call and the node: they unwrap a SpaceHandle on the way in
// and wrap the node's space on the way out. The macro lists then attach the adapters to instances
// or to the class itself.
constexpr char unitSourcePath[] = "..\\manual\\chipmunk\\js_bindings_chipmunk_manual.cpp";
constexpr char js_cocos2dx_PhysicsDebugNode_rootName[] = "PhysicsDebugNode";

using cocos2d::extension::PhysicsDebugNode;
using namespace jsb;
using namespace jsb::physics;

// The node stores the pointer without owning the space, so the space has to outlive its use by the
// node.
PhysicsDebugNode* debugNodeFor(SpaceHandle space) { return PhysicsDebugNode::create(space.object); }
void setSpaceOf(PhysicsDebugNode* node, SpaceHandle space) { node->setSpace(space.object); }
SpaceHandle spaceOf(PhysicsDebugNode* node) { return SpaceHandle{node->getSpace()}; }

} // namespace

#define JSB_PHYSICS_DEBUG_NODE_FUNCTIONS(F)                                                              \
    F("_setSpace", JSB_CCPhysicsDebugNode_setSpace_, (NodeMethod<&setSpaceOf, ExactCount<1>, Reported>)) \
    F("getSpace", JSB_CCPhysicsDebugNode_space, (NodeMethod<&spaceOf, ExactCount<0>, Reported>))

// Statics belong to the class and not to an instance, so "_create" needs no existing node.
#define JSB_PHYSICS_DEBUG_NODE_STATICS(F)                            \
    F("_create", JSB_CCPhysicsDebugNode_debugNodeForCPSpace__static, \
      (NodeStatic<&debugNodeFor, ExactCount<1>, Reported>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, PhysicsDebugNode, PhysicsDebugNode)
JSB_DEFINE_CLASS(js_cocos2dx, PhysicsDebugNode, "PhysicsDebugNode", PhysicsDebugNode,
                 "cocos2d::extension::PhysicsDebugNode", js_cocos2dx_DrawNode_prototype,
                 js_cocos2dx_PhysicsDebugNode_constructor, JSB_PHYSICS_DEBUG_NODE_FUNCTIONS,
                 JSB_PHYSICS_DEBUG_NODE_STATICS)
