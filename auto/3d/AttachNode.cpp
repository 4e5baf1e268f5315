// "AttachNode": a node that follows a bone of a model.
#include "auto/3d/ThreeDClasses.h"

#include "3d/AttachNode.h"

using cocos2d::AttachNode;
using namespace jsb;

// Scripts cannot hold a bone, so "create" is reached only with an object
// that is refused.
#define JSB_3D_ATTACHNODE_STATICS(F) JSB_3D_STATIC(AttachNode, create, F)

JSB_3D_CLASS(AttachNode, js_cocos2dx_Node_prototype, JSB_NO_FUNCTIONS, JSB_3D_ATTACHNODE_STATICS)
