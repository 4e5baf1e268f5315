// "EventFrame": an event handed to the player's frame-event callback when passed.
#include "auto/studio/StudioClasses.h"

#include "studio/ControlFrames.h"

using cocostudio::timeline::EventFrame;
using namespace jsb;

// Lets scripts create event frames and read or set their event, on top of the functions shared by
// timeline frames.
#define JSB_STUDIO_EVENTFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_EventFrame_##member, (Method<&EventFrame::member>))

#define JSB_STUDIO_EVENTFRAME_FUNCTIONS(F) \
    JSB_STUDIO_EVENTFRAME_METHOD(setEvent, F) \
    JSB_STUDIO_EVENTFRAME_METHOD(init, F) \
    JSB_STUDIO_EVENTFRAME_METHOD(getEvent, F)
#define JSB_STUDIO_EVENTFRAME_STATICS(F) JSB_STUDIO_CREATE(EventFrame, EventFrame, F)

// Functions such as setFrameIndex, setNode and clone come from the Frame prototype, so they have
// no rows in this table.
JSB_STUDIO_TIMELINE_CLASS(EventFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_EVENTFRAME_FUNCTIONS, JSB_STUDIO_EVENTFRAME_STATICS)
