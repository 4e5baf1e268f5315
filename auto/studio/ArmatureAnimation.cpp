// "ArmatureAnimation": plays an armature's movements. The play functions
// take the movement's own blend length and loop flag for what is missing.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::ArmatureAnimation;
using namespace jsb;

// Publishes the object that plays an armature's movements. Plain members go through the first
// helper, while the four play functions go through a second one that also supplies values for
// arguments a script leaves out. Both feed one table, which the class macro at the end expands
// with ProcessBase as the parent, so functions published there need no rows here.
#define JSB_ARMATUREANIMATION_METHOD(member, F)                                                                   \
    F(#member, js_cocos2dx_studio_ArmatureAnimation_##member, (Method<&ArmatureAnimation::member>))
// A member pointer loses the C++ default arguments, so the values for the last two parameters are
// listed after it. The first is the same for all four functions; the second is passed in because
// it differs between them.
#define JSB_ARMATUREANIMATION_PLAY(member, lastDefault, F)                                                        \
    F(#member, js_cocos2dx_studio_ArmatureAnimation_##member,                                                     \
      (Method<&ArmatureAnimation::member, defaults::movementOwnValue, lastDefault>))

// play and playWithIndex fall back on the movement's own loop setting, but the two list versions
// use defaults::yes. So `play("walk")` follows what the movement says about looping, while
// `playWithNames(["walk", "run"])` passes yes for it.
#define JSB_ARMATUREANIMATION_FUNCTIONS(F)                                                                        \
    JSB_ARMATUREANIMATION_METHOD(getAnimationData, F)                                                             \
    JSB_ARMATUREANIMATION_METHOD(getCurrentMovementID, F)                                                         \
    JSB_ARMATUREANIMATION_METHOD(getMovementCount, F)                                                             \
    JSB_ARMATUREANIMATION_METHOD(getSpeedScale, F)                                                                \
    JSB_ARMATUREANIMATION_METHOD(gotoAndPause, F)                                                                 \
    JSB_ARMATUREANIMATION_METHOD(gotoAndPlay, F)                                                                  \
    JSB_ARMATUREANIMATION_METHOD(init, F)                                                                         \
    JSB_ARMATUREANIMATION_PLAY(play, defaults::movementOwnValue, F)                                               \
    JSB_ARMATUREANIMATION_PLAY(playWithIndex, defaults::movementOwnValue, F)                                      \
    JSB_ARMATUREANIMATION_PLAY(playWithIndexes, defaults::yes, F)                                                 \
    JSB_ARMATUREANIMATION_PLAY(playWithNames, defaults::yes, F)                                                   \
    JSB_ARMATUREANIMATION_METHOD(setAnimationData, F)                                                             \
    JSB_ARMATUREANIMATION_METHOD(setSpeedScale, F)
#define JSB_ARMATUREANIMATION_STATICS(F)                                                                          \
    F("create", js_cocos2dx_studio_ArmatureAnimation_create, (Static<&ArmatureAnimation::create>))

JSB_STUDIO_COCOSTUDIO_CLASS(ArmatureAnimation, js_cocos2dx_studio_ProcessBase_prototype,
                            JSB_ARMATUREANIMATION_FUNCTIONS, JSB_ARMATUREANIMATION_STATICS)
