// "ZOrderFrame": the key frame of the node's drawing order.
#include "auto/studio/StudioClasses.h"

#include "studio/AppearanceFrames.h"

using cocostudio::timeline::ZOrderFrame;
using namespace jsb;

// Lets scripts create drawing order frames and read or write the order with getZOrder and
// setZOrder, on top of the functions from the Frame prototype.
#define JSB_STUDIO_ZORDERFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ZOrderFrame_##member, (Method<&ZOrderFrame::member>))

#define JSB_STUDIO_ZORDERFRAME_FUNCTIONS(F) \
    JSB_STUDIO_ZORDERFRAME_METHOD(getZOrder, F) \
    JSB_STUDIO_ZORDERFRAME_METHOD(setZOrder, F)
#define JSB_STUDIO_ZORDERFRAME_STATICS(F) JSB_STUDIO_CREATE(ZOrderFrame, ZOrderFrame, F)

JSB_STUDIO_TIMELINE_CLASS(ZOrderFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_ZORDERFRAME_FUNCTIONS, JSB_STUDIO_ZORDERFRAME_STATICS)
