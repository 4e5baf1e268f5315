// "SkewFrame": the key frame of the node's skew, tweened.
#include "auto/studio/StudioClasses.h"

#include "studio/TransformFrames.h"

using cocostudio::timeline::SkewFrame;
using namespace jsb;

// Lets scripts create skew frames and read or write the skew on each axis, on top of the shared
// frame functions.
#define JSB_STUDIO_SKEWFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_SkewFrame_##member, (Method<&SkewFrame::member>))

#define JSB_STUDIO_SKEWFRAME_FUNCTIONS(F) \
    JSB_STUDIO_SKEWFRAME_METHOD(getSkewY, F) \
    JSB_STUDIO_SKEWFRAME_METHOD(setSkewX, F) \
    JSB_STUDIO_SKEWFRAME_METHOD(setSkewY, F) \
    JSB_STUDIO_SKEWFRAME_METHOD(getSkewX, F)
#define JSB_STUDIO_SKEWFRAME_STATICS(F) JSB_STUDIO_CREATE(SkewFrame, SkewFrame, F)

// RotationSkewFrame takes this class's prototype as its parent and adds no functions, so these
// four rows serve it too.
JSB_STUDIO_TIMELINE_CLASS(SkewFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_SKEWFRAME_FUNCTIONS, JSB_STUDIO_SKEWFRAME_STATICS)
