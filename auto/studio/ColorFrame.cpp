// "ColorFrame": the key frame of the node's colour, tweened.
#include "auto/studio/StudioClasses.h"

#include "studio/AppearanceFrames.h"

using cocostudio::timeline::ColorFrame;
using namespace jsb;

#define JSB_STUDIO_COLORFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ColorFrame_##member, (Method<&ColorFrame::member>))

// Reads and writes the frame's own colour; what frames have in common is inherited from Frame's
// prototype.
#define JSB_STUDIO_COLORFRAME_FUNCTIONS(F) \
    JSB_STUDIO_COLORFRAME_METHOD(getColor, F) \
    JSB_STUDIO_COLORFRAME_METHOD(setColor, F)
#define JSB_STUDIO_COLORFRAME_STATICS(F) JSB_STUDIO_CREATE(ColorFrame, ColorFrame, F)

// Uses the timeline form of the class macro because ColorFrame lives in cocostudio::timeline, not
// directly in cocostudio.
JSB_STUDIO_TIMELINE_CLASS(ColorFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_COLORFRAME_FUNCTIONS, JSB_STUDIO_COLORFRAME_STATICS)
