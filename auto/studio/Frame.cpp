// "Frame": the key frame that every kind of timeline frame extends. Scripts
// cannot make a bare one.
#include "auto/studio/StudioClasses.h"

#include "2d/Node.h"
#include "studio/Frame.h"
#include "studio/Timeline.h"

using cocostudio::timeline::Frame;
using namespace jsb;

// Gives scripts the functions that timeline frames share: the frame index, the tween flag and
// type, the links to node and timeline, apply and clone. The concrete frame classes name
// js_cocos2dx_studio_Frame_prototype as their parent and list just what they add, so a row added
// or removed here changes what their script objects offer too. Calling through a member pointer
// keeps virtual dispatch, so a virtual member reached from here runs the concrete frame's
// override.
#define JSB_STUDIO_FRAME_METHOD(member, F) F(#member, js_cocos2dx_studio_Frame_##member, (Method<&Frame::member>))

#define JSB_STUDIO_FRAME_FUNCTIONS(F)                                                                             \
    JSB_STUDIO_FRAME_METHOD(clone, F)                                                                             \
    JSB_STUDIO_FRAME_METHOD(setTweenType, F)                                                                      \
    JSB_STUDIO_FRAME_METHOD(setNode, F)                                                                           \
    JSB_STUDIO_FRAME_METHOD(setTimeline, F)                                                                       \
    JSB_STUDIO_FRAME_METHOD(isEnterWhenPassed, F)                                                                 \
    JSB_STUDIO_FRAME_METHOD(getTweenType, F)                                                                      \
    JSB_STUDIO_FRAME_METHOD(getFrameIndex, F)                                                                     \
    JSB_STUDIO_FRAME_METHOD(apply, F)                                                                             \
    JSB_STUDIO_FRAME_METHOD(isTween, F)                                                                           \
    JSB_STUDIO_FRAME_METHOD(setFrameIndex, F)                                                                     \
    JSB_STUDIO_FRAME_METHOD(setTween, F)                                                                          \
    JSB_STUDIO_FRAME_METHOD(getTimeline, F)                                                                       \
    JSB_STUDIO_FRAME_METHOD(getNode, F)

// JSB_DEFINE_CLASS is used directly because JSB_STUDIO_TIMELINE_CLASS would also define a script
// constructor, and JSB_STUDIO_REFUSING_CLASS would put the class in cocostudio instead of
// cocostudio::timeline. Having no statics, it offers no "create" either.
JSB_DEFINE_CLASS(js_cocos2dx_studio, Frame, "Frame", Frame, "cocostudio::timeline::Frame", jsb::noParent,
                 guardedConstructor<Frame>, JSB_STUDIO_FRAME_FUNCTIONS, JSB_NO_FUNCTIONS)
