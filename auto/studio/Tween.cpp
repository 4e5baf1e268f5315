// "Tween": one bone's part of a movement.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::Tween;
using namespace jsb;

// Lets scripts create and initialise tweens, play them from movement data and jump to a frame,
// with the general playback functions inherited from ProcessBase.
#define JSB_TWEEN_METHOD(member, F) F(#member, js_cocos2dx_studio_Tween_##member, (Method<&Tween::member>))

// The "play" row names its signature, movement bone data and four ints, to select that member
// exactly. It hides the inherited "play" of ProcessBase for script calls on a tween.
#define JSB_TWEEN_FUNCTIONS(F)                                                                                    \
    JSB_TWEEN_METHOD(getAnimation, F)                                                                             \
    JSB_TWEEN_METHOD(gotoAndPause, F)                                                                             \
    JSB_TWEEN_METHOD(gotoAndPlay, F)                                                                              \
    JSB_TWEEN_METHOD(init, F)                                                                                     \
    F("play", js_cocos2dx_studio_Tween_play,                                                                      \
      (Method<JSB_MEMBER(Tween, play, void(cocostudio::MovementBoneData*, int, int, int, int))>))                \
    JSB_TWEEN_METHOD(setAnimation, F)
#define JSB_TWEEN_STATICS(F) F("create", js_cocos2dx_studio_Tween_create, (Static<&Tween::create>))

JSB_STUDIO_COCOSTUDIO_CLASS(Tween, js_cocos2dx_studio_ProcessBase_prototype, JSB_TWEEN_FUNCTIONS, JSB_TWEEN_STATICS)
