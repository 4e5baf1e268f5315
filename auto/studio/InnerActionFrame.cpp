// "InnerActionFrame": the key frame that plays the node's own timeline.
#include "auto/studio/StudioClasses.h"

#include "studio/ControlFrames.h"

using cocostudio::timeline::InnerActionFrame;
using namespace jsb;

// Lets scripts create frames that control an inner action and set its type, its start, end and
// single frame indexes, and its animation name, on top of the shared frame functions.
#define JSB_STUDIO_INNERACTIONFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_InnerActionFrame_##member, (Method<&InnerActionFrame::member>))

// The type and the three indexes have both a getter and a setter. setEnterWithName and
// setAnimationName have no getter in this table or in Frame's, so a script that needs those values
// later must keep them itself.
#define JSB_STUDIO_INNERACTIONFRAME_FUNCTIONS(F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(getEndFrameIndex, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(getStartFrameIndex, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(getInnerActionType, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(setEndFrameIndex, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(setEnterWithName, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(setSingleFrameIndex, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(setStartFrameIndex, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(getSingleFrameIndex, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(setInnerActionType, F) \
    JSB_STUDIO_INNERACTIONFRAME_METHOD(setAnimationName, F)
#define JSB_STUDIO_INNERACTIONFRAME_STATICS(F) JSB_STUDIO_CREATE(InnerActionFrame, InnerActionFrame, F)

JSB_STUDIO_TIMELINE_CLASS(InnerActionFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_INNERACTIONFRAME_FUNCTIONS, JSB_STUDIO_INNERACTIONFRAME_STATICS)
