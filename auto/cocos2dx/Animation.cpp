// "Animation" and "AnimationFrame": frame animations, frame lists crossing
// as arrays and user info as plain objects.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "renderer/Texture2D.h"

namespace {

// A named array rather than a literal in place, because a string literal cannot be a template
// argument. The name repeats the js_cocos2dx prefix and the class name that JSB_DEFINE_CONSTRUCTOR
// is given below, so the two should be renamed together.
constexpr char js_cocos2dx_Animation_rootName[] = "cocos2d::Animation";
constexpr char js_cocos2dx_AnimationFrame_rootName[] = "cocos2d::AnimationFrame";
// Typed unsigned int like the loop count it is used for. It serves both
// "createWithAnimationFrames" and the sprite frame forms, so a change here alters the default of
// all of them.
constexpr unsigned int oneLoop = 1;

using cocos2d::Animation;
using cocos2d::AnimationFrame;
using cocos2d::SpriteFrame;
using cocos2d::Vector;
using namespace jsb;
using defaults::zeroFloat;

} // namespace

// Only "initWithSpriteFrames" has defaults, and they fill its last two parameters in order: with
// the frames alone the delay is 0 and the loop count 1, and with (frames, 0.1) only the loop count
// is filled in. "initWithAnimationFrames" has none, so a script must pass frames, delay and loops.
// The two also differ in what the array holds: SpriteFrame objects in the first, AnimationFrame
// objects with their own delay units in the second. "getDuration" covers one loop, as delay units
// times delay per unit: 5 units at 0.2 give 1 second.
#define JSB_ANIMATION_FUNCTIONS(F)                                                                                  \
    F("getLoops", js_cocos2dx_Animation_getLoops, (Method<&Animation::getLoops>))                                   \
    F("addSpriteFrame", js_cocos2dx_Animation_addSpriteFrame, (Method<&Animation::addSpriteFrame>))                 \
    F("setRestoreOriginalFrame", js_cocos2dx_Animation_setRestoreOriginalFrame,                                     \
      (Method<&Animation::setRestoreOriginalFrame>))                                                                \
    F("clone", js_cocos2dx_Animation_clone, (Method<&Animation::clone>))                                            \
    F("getDuration", js_cocos2dx_Animation_getDuration, (Method<&Animation::getDuration>))                          \
    F("initWithAnimationFrames", js_cocos2dx_Animation_initWithAnimationFrames,                                     \
      (Method<&Animation::initWithAnimationFrames>))                                                                \
    F("init", js_cocos2dx_Animation_init, (Method<&Animation::init>))                                               \
    F("setFrames", js_cocos2dx_Animation_setFrames, (Method<&Animation::setFrames>))                                \
    F("getFrames", js_cocos2dx_Animation_getFrames, (Method<&Animation::getFrames>))                                \
    F("setLoops", js_cocos2dx_Animation_setLoops, (Method<&Animation::setLoops>))                                   \
    F("setDelayPerUnit", js_cocos2dx_Animation_setDelayPerUnit, (Method<&Animation::setDelayPerUnit>))              \
    F("addSpriteFrameWithFile", js_cocos2dx_Animation_addSpriteFrameWithFile,                                       \
      (Method<&Animation::addSpriteFrameWithFile>))                                                                 \
    F("getTotalDelayUnits", js_cocos2dx_Animation_getTotalDelayUnits, (Method<&Animation::getTotalDelayUnits>))     \
    F("getDelayPerUnit", js_cocos2dx_Animation_getDelayPerUnit, (Method<&Animation::getDelayPerUnit>))              \
    F("initWithSpriteFrames", js_cocos2dx_Animation_initWithSpriteFrames,                                           \
      (Method<&Animation::initWithSpriteFrames, zeroFloat, oneLoop>))                                               \
    F("getRestoreOriginalFrame", js_cocos2dx_Animation_getRestoreOriginalFrame,                                     \
      (Method<&Animation::getRestoreOriginalFrame>))                                                                \
    F("addSpriteFrameWithTexture", js_cocos2dx_Animation_addSpriteFrameWithTexture,                                 \
      (Method<&Animation::addSpriteFrameWithTexture>))

// The script name "createWithAnimationFrames" stands for the C++ overloads of Animation::create,
// and the casts are needed because &Animation::create alone would be ambiguous. The first
// candidate accepts (frames, delay) with one loop or (frames, delay, loops); the second accepts no
// arguments and makes an empty animation. A call with the frames alone fits neither, since the
// delay has no default here. "createWithSpriteFrames" does accept it, with a delay of 0 and one
// loop.
#define JSB_ANIMATION_STATICS(F)                                                                                    \
    F("createWithAnimationFrames", js_cocos2dx_Animation_create,                                                    \
      (StaticOverloaded<                                                                                            \
          Candidate<static_cast<Animation* (*)(const Vector<AnimationFrame*>&, float, unsigned int)>(               \
                        &Animation::create),                                                                        \
                    oneLoop>,                                                                                       \
          Candidate<static_cast<Animation* (*)()>(&Animation::create)>>))                                           \
    F("createWithSpriteFrames", js_cocos2dx_Animation_createWithSpriteFrames,                                       \
      (Static<&Animation::createWithSpriteFrames, zeroFloat, oneLoop>))

// The constructor has to be defined first, because the class definition after it refers to
// js_cocos2dx_Animation_constructor by name. With jsb::noParent the script class inherits from no
// other bound class, so whatever a script can call on an animation must be in the lists above or
// be added to the class elsewhere.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Animation, Animation)
JSB_DEFINE_CLASS(js_cocos2dx, Animation, "Animation", Animation, "cocos2d::Animation", jsb::noParent,
                 js_cocos2dx_Animation_constructor, JSB_ANIMATION_FUNCTIONS, JSB_ANIMATION_STATICS)

// "getUserInfo" answers a wrong count without counts, as an overloaded
// member does.
#define JSB_ANIMATIONFRAME_FUNCTIONS(F)                                                                             \
    F("setSpriteFrame", js_cocos2dx_AnimationFrame_setSpriteFrame, (Method<&AnimationFrame::setSpriteFrame>))       \
    F("getUserInfo", js_cocos2dx_AnimationFrame_getUserInfo,                                                        \
      (Overloaded<Candidate<&AnimationFrame::getUserInfo>>))                                                        \
    F("setDelayUnits", js_cocos2dx_AnimationFrame_setDelayUnits, (Method<&AnimationFrame::setDelayUnits>))          \
    F("clone", js_cocos2dx_AnimationFrame_clone, (Method<&AnimationFrame::clone>))                                  \
    F("getSpriteFrame", js_cocos2dx_AnimationFrame_getSpriteFrame, (Method<&AnimationFrame::getSpriteFrame>))       \
    F("getDelayUnits", js_cocos2dx_AnimationFrame_getDelayUnits, (Method<&AnimationFrame::getDelayUnits>))          \
    F("setUserInfo", js_cocos2dx_AnimationFrame_setUserInfo, (Method<&AnimationFrame::setUserInfo>))                \
    F("initWithSpriteFrame", js_cocos2dx_AnimationFrame_initWithSpriteFrame,                                        \
      (Method<&AnimationFrame::initWithSpriteFrame>))

#define JSB_ANIMATIONFRAME_STATICS(F)                                                                               \
    F("create", js_cocos2dx_AnimationFrame_create, (Static<&AnimationFrame::create>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, AnimationFrame, AnimationFrame)
JSB_DEFINE_CLASS(js_cocos2dx, AnimationFrame, "AnimationFrame", AnimationFrame, "cocos2d::AnimationFrame",
                 jsb::noParent, js_cocos2dx_AnimationFrame_constructor, JSB_ANIMATIONFRAME_FUNCTIONS,
                 JSB_ANIMATIONFRAME_STATICS)
