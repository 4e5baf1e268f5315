// "RotationSkewFrame": the key frame of the node's rotation skews, with the functions of "SkewFrame".
#include "auto/studio/StudioClasses.h"

#include "studio/TransformFrames.h"

using cocostudio::timeline::RotationSkewFrame;
using namespace jsb;

#define JSB_STUDIO_ROTATIONSKEWFRAME_STATICS(F) JSB_STUDIO_CREATE(RotationSkewFrame, RotationSkewFrame, F)

JSB_STUDIO_TIMELINE_CLASS(RotationSkewFrame, js_cocos2dx_studio_SkewFrame_prototype,
                          JSB_NO_FUNCTIONS, JSB_STUDIO_ROTATIONSKEWFRAME_STATICS)
