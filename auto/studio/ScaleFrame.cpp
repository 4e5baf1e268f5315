// "ScaleFrame": the key frame of the node's scale, tweened.
#include "auto/studio/StudioClasses.h"

#include "studio/TransformFrames.h"

using cocostudio::timeline::ScaleFrame;
using namespace jsb;

// Lets scripts create scale frames and set their scale, on top of the shared frame functions.
#define JSB_STUDIO_SCALEFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ScaleFrame_##member, (Method<&ScaleFrame::member>))

// setScale has no matching getter, so scripts read the scale back one axis at a time with
// getScaleX and getScaleY.
#define JSB_STUDIO_SCALEFRAME_FUNCTIONS(F) \
    JSB_STUDIO_SCALEFRAME_METHOD(setScaleY, F) \
    JSB_STUDIO_SCALEFRAME_METHOD(setScaleX, F) \
    JSB_STUDIO_SCALEFRAME_METHOD(getScaleY, F) \
    JSB_STUDIO_SCALEFRAME_METHOD(getScaleX, F) \
    JSB_STUDIO_SCALEFRAME_METHOD(setScale, F)
#define JSB_STUDIO_SCALEFRAME_STATICS(F) JSB_STUDIO_CREATE(ScaleFrame, ScaleFrame, F)

JSB_STUDIO_TIMELINE_CLASS(ScaleFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_SCALEFRAME_FUNCTIONS, JSB_STUDIO_SCALEFRAME_STATICS)
