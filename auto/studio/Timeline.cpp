// "Timeline": the key frames of one node inside an ActionTimeline.
#include "auto/studio/StudioClasses.h"

#include "2d/Node.h"
#include "studio/ActionTimeline.h"
#include "studio/Timeline.h"

using cocostudio::timeline::Timeline;
using namespace jsb;

// Lets scripts create timelines, fill them with frames, tie them to a node and an action timeline,
// and move them to a frame index. The class name is pasted into each wrapper name, which keeps
// functions shared by name apart: setNode becomes js_cocos2dx_studio_Timeline_setNode here and
// js_cocos2dx_studio_Frame_setNode for Frame.
#define JSB_STUDIO_TIMELINE_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_Timeline_##member, (Method<&Timeline::member>))

// The METHOD, FUNCTIONS and STATICS macros with the JSB_STUDIO_TIMELINE prefix belong to this
// class alone. JSB_STUDIO_TIMELINE_CLASS looks like one of them but is the shared macro for
// classes in the cocostudio::timeline namespace.
#define JSB_STUDIO_TIMELINE_FUNCTIONS(F)                                                                          \
    JSB_STUDIO_TIMELINE_METHOD(clone, F)                                                                          \
    JSB_STUDIO_TIMELINE_METHOD(gotoFrame, F)                                                                      \
    JSB_STUDIO_TIMELINE_METHOD(setNode, F)                                                                        \
    JSB_STUDIO_TIMELINE_METHOD(getActionTimeline, F)                                                              \
    JSB_STUDIO_TIMELINE_METHOD(insertFrame, F)                                                                    \
    JSB_STUDIO_TIMELINE_METHOD(setActionTag, F)                                                                   \
    JSB_STUDIO_TIMELINE_METHOD(addFrame, F)                                                                       \
    JSB_STUDIO_TIMELINE_METHOD(getFrames, F)                                                                      \
    JSB_STUDIO_TIMELINE_METHOD(getActionTag, F)                                                                   \
    JSB_STUDIO_TIMELINE_METHOD(getNode, F)                                                                        \
    JSB_STUDIO_TIMELINE_METHOD(removeFrame, F)                                                                    \
    JSB_STUDIO_TIMELINE_METHOD(setActionTimeline, F)                                                              \
    JSB_STUDIO_TIMELINE_METHOD(stepToFrame, F)
#define JSB_STUDIO_TIMELINE_STATICS(F) JSB_STUDIO_CREATE(Timeline, Timeline, F)

// A timeline holds frames but is not one, so it has no parent and takes nothing from the Frame
// prototype.
JSB_STUDIO_TIMELINE_CLASS(Timeline, jsb::noParent, JSB_STUDIO_TIMELINE_FUNCTIONS, JSB_STUDIO_TIMELINE_STATICS)
