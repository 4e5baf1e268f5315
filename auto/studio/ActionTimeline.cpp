// "ActionTimeline": the player of timelines, an action of the core "Action".
// Its named ranges cross as AnimationInfo objects (manual/cocostudio); its
// two callbacks take script functions.
#include "auto/studio/StudioClasses.h"

#include "cocostudio/jsb_cocos2dx_studio_manual.h"
#include "studio/ActionTimeline.h"

using cocostudio::timeline::ActionTimeline;
using namespace jsb;

// Publishes the timeline player to scripts: playback and frame position, the timelines it holds,
// its named ranges and its two callbacks. The function table and the statics table are macros that
// stay inert until the class macro at the end expands them. Rows made by the helper below take
// their conversions from the member's type, which is how the callback setters and the
// AnimationInfo functions can stand beside plain getters without special rows.
#define JSB_STUDIO_ACTIONTIMELINE_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ActionTimeline_##member, (Method<&ActionTimeline::member>))
// Makes one overload candidate from a parameter list. It is variadic because the list itself holds
// commas: `(int, int, bool)` reaches the macro as three arguments and __VA_ARGS__ joins them again
// into `void(int, int, bool)`. The return type is fixed as void, so an overload returning
// something else could not be listed through it.
#define JSB_STUDIO_ACTIONTIMELINE_GOTO_AND_PLAY(...) \
    Candidate<JSB_MEMBER(ActionTimeline, gotoFrameAndPlay, void(__VA_ARGS__))>

#define JSB_STUDIO_ACTIONTIMELINE_FUNCTIONS(F)                                                                    \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(setFrameEventCallFunc, F)                                                    \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(addTimeline, F)                                                              \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getCurrentFrame, F)                                                          \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getStartFrame, F)                                                            \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(pause, F)                                                                    \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(init, F)                                                                     \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(removeTimeline, F)                                                           \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(setLastFrameCallFunc, F)                                                     \
    F("isAnimationInfoExists", js_cocos2dx_studio_ActionTimeline_IsAnimationInfoExists,                           \
      (Method<&ActionTimeline::IsAnimationInfoExists>))                                                           \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getTimelines, F)                                                             \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(play, F)                                                                     \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getAnimationInfo, F)                                                         \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(resume, F)                                                                   \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(removeAnimationInfo, F)                                                      \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getTimeSpeed, F)                                                             \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(addAnimationInfo, F)                                                         \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getDuration, F)                                                              \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(gotoFrameAndPause, F)                                                        \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(isPlaying, F)                                                                \
    F("gotoFrameAndPlay", js_cocos2dx_studio_ActionTimeline_gotoFrameAndPlay,                                     \
      (Overloaded<JSB_STUDIO_ACTIONTIMELINE_GOTO_AND_PLAY(int, bool),                                            \
                  JSB_STUDIO_ACTIONTIMELINE_GOTO_AND_PLAY(int),                                                  \
                  JSB_STUDIO_ACTIONTIMELINE_GOTO_AND_PLAY(int, int, bool),                                       \
                  JSB_STUDIO_ACTIONTIMELINE_GOTO_AND_PLAY(int, int, int, bool)>))                                \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(clearFrameEventCallFunc, F)                                                  \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(getEndFrame, F)                                                              \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(setTimeSpeed, F)                                                             \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(clearLastFrameCallFunc, F)                                                   \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(setDuration, F)                                                              \
    JSB_STUDIO_ACTIONTIMELINE_METHOD(setCurrentFrame, F)
#define JSB_STUDIO_ACTIONTIMELINE_STATICS(F) JSB_STUDIO_CREATE(ActionTimeline, ActionTimeline, F)

// The parent is the prototype of the core Action, so functions published there work on a timeline
// player without rows in this table. That prototype has to exist before this class is set up.
JSB_STUDIO_TIMELINE_CLASS(ActionTimeline, js_cocos2dx_Action_prototype, JSB_STUDIO_ACTIONTIMELINE_FUNCTIONS,
                          JSB_STUDIO_ACTIONTIMELINE_STATICS)
