// "BatchNode": a node that gathers armatures; scripts get one from "create".
#include "auto/studio/ArmatureBinding.h"

using namespace jsb;

#define JSB_BATCHNODE_STATICS(F) JSB_STUDIO_CREATE(cocostudio::BatchNode, BatchNode, F)

JSB_STUDIO_REFUSING_CLASS(BatchNode, "BatchNode", js_cocos2dx_Node_prototype, JSB_NO_FUNCTIONS, JSB_BATCHNODE_STATICS)
