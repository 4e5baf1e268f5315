// "VisibleFrame": the key frame of the node's visibility.
#include "auto/studio/StudioClasses.h"

#include "studio/AppearanceFrames.h"

using cocostudio::timeline::VisibleFrame;
using namespace jsb;

// Lets scripts create visibility frames and read or write the flag with isVisible and setVisible;
// the functions for index, node and timeline come from the Frame prototype.
#define JSB_STUDIO_VISIBLEFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_VisibleFrame_##member, (Method<&VisibleFrame::member>))

#define JSB_STUDIO_VISIBLEFRAME_FUNCTIONS(F) \
    JSB_STUDIO_VISIBLEFRAME_METHOD(isVisible, F) \
    JSB_STUDIO_VISIBLEFRAME_METHOD(setVisible, F)
#define JSB_STUDIO_VISIBLEFRAME_STATICS(F) JSB_STUDIO_CREATE(VisibleFrame, VisibleFrame, F)

JSB_STUDIO_TIMELINE_CLASS(VisibleFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_VISIBLEFRAME_FUNCTIONS, JSB_STUDIO_VISIBLEFRAME_STATICS)
