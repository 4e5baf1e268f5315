// "RotationFrame": the key frame of the node's rotation, tweened.
#include "auto/studio/StudioClasses.h"

#include "studio/TransformFrames.h"

using cocostudio::timeline::RotationFrame;
using namespace jsb;

// Lets scripts create rotation frames and read or write their rotation through one getter and
// setter pair; tween settings, frame index and node come from the Frame prototype.
#define JSB_STUDIO_ROTATIONFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_RotationFrame_##member, (Method<&RotationFrame::member>))

#define JSB_STUDIO_ROTATIONFRAME_FUNCTIONS(F) \
    JSB_STUDIO_ROTATIONFRAME_METHOD(setRotation, F) \
    JSB_STUDIO_ROTATIONFRAME_METHOD(getRotation, F)
#define JSB_STUDIO_ROTATIONFRAME_STATICS(F) JSB_STUDIO_CREATE(RotationFrame, RotationFrame, F)

JSB_STUDIO_TIMELINE_CLASS(RotationFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_ROTATIONFRAME_FUNCTIONS, JSB_STUDIO_ROTATIONFRAME_STATICS)
