// "SkeletonAnimation": a skeleton playing animations on tracks, with listeners.
#include "auto/spine/SpineClasses.h"

#include "spine/SkeletonAnimation.h"

using spine::SkeletonAnimation;

// Takes the member's address without a signature, so it suits only members that are not
// overloaded.
#define JSB_SPINE_ANIMATION_METHOD(member, F)                                                                     \
    F(#member, js_cocos2dx_spine_SkeletonAnimation_##member, (jsb::Method<&SkeletonAnimation::member>))
// Names the listener's type but no member pointer, so the engine's setter is not bound by the row.
// For setTrackEndListener the type becomes SkeletonAnimation::EndListener.
#define JSB_SPINE_TRACK_LISTENER(member, Listener, F)                                                              \
    F(#member, js_cocos2dx_spine_SkeletonAnimation_##member,                                                       \
      (jsb::TrackListenerRefusal<SkeletonAnimation, SkeletonAnimation::Listener>))
// Passes the class alone, so both rows made with it share one handler type and differ only in
// their names.
#define JSB_SPINE_EVENT_REFUSAL(member, F)                                                                         \
    F(#member, js_cocos2dx_spine_SkeletonAnimation_##member, (jsb::EventRecordRefusal<SkeletonAnimation>))

// The listeners for the whole skeleton, such as setStartListener, are bound to engine members,
// while their per-track counterparts go through TrackListenerRefusal; take care not to swap the
// two macros. getState hands its converter, jsval_from_SpineAnimationState, to RecordGetter,
// because the state is a plain record of the spine runtime and not an engine object. clearTrack()
// without an argument uses defaults::zero, so it clears track 0, as clearTrack(0) does. The "ctor"
// row is written out since JSB_EXTENSION_CTOR would paste the extension unit's prefix.
#define JSB_SPINE_ANIMATION_FUNCTIONS(F)                                                                           \
    JSB_SPINE_ANIMATION_METHOD(setStartListener, F)                                                                \
    JSB_SPINE_TRACK_LISTENER(setTrackEventListener, EventListener, F)                                              \
    F("getState", js_cocos2dx_spine_SkeletonAnimation_getState,                                                    \
      (jsb::RecordGetter<SkeletonAnimation, spine::spAnimationState, &SkeletonAnimation::getState,                 \
                         jsval_from_SpineAnimationState>))                                                         \
    JSB_SPINE_TRACK_LISTENER(setTrackCompleteListener, CompleteListener, F)                                        \
    JSB_SPINE_EVENT_REFUSAL(onTrackEntryEvent, F)                                                                  \
    JSB_SPINE_TRACK_LISTENER(setTrackStartListener, StartListener, F)                                              \
    JSB_SPINE_ANIMATION_METHOD(update, F)                                                                          \
    JSB_SPINE_ANIMATION_METHOD(setCompleteListener, F)                                                             \
    JSB_SPINE_TRACK_LISTENER(setTrackEndListener, EndListener, F)                                                  \
    JSB_SPINE_ANIMATION_METHOD(setEventListener, F)                                                                \
    JSB_SPINE_ANIMATION_METHOD(setMix, F)                                                                          \
    JSB_SPINE_ANIMATION_METHOD(setEndListener, F)                                                                  \
    JSB_SPINE_ANIMATION_METHOD(initialize, F)                                                                      \
    JSB_SPINE_ANIMATION_METHOD(clearTracks, F)                                                                     \
    F("clearTrack", js_cocos2dx_spine_SkeletonAnimation_clearTrack,                                                \
      (jsb::Method<&SkeletonAnimation::clearTrack, jsb::defaults::zero>))                                          \
    JSB_SPINE_EVENT_REFUSAL(onAnimationStateEvent, F)                                                              \
    F("ctor", js_cocos2dx_spine_SkeletonAnimation_ctor,                                                            \
      (jsb::CtorMethod<SkeletonAnimation, js_cocos2dx_spine_SkeletonAnimation_rootName>))

// Adapts JSB_SPINE_CREATE, which also wants the class, to the form with the single parameter F
// that a table macro must have.
#define JSB_SPINE_ANIMATION_STATICS(F) JSB_SPINE_CREATE(SkeletonAnimation, F)

// The parent is the other class of this unit. JSB_SPINE_CLASS_LIST puts SkeletonRenderer first, so
// its prototype is ready when this class is registered; the drawing functions are inherited
// through it and need no rows above.
JSB_SPINE_CLASS(SkeletonAnimation, "SkeletonAnimation", js_cocos2dx_spine_SkeletonRenderer_prototype,
                JSB_SPINE_ANIMATION_FUNCTIONS, JSB_SPINE_ANIMATION_STATICS)
