// "MotionStreak": a fading trail behind a moving point.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/MotionStreak.h"
#include "renderer/Texture2D.h"

namespace {

// The using-declarations after this constant matter to the macro further down, which writes
// Color3B and Texture2D without a namespace.
constexpr char js_cocos2dx_MotionStreak_rootName[] = "cocos2d::MotionStreak";

using cocos2d::Color3B;
using cocos2d::MotionStreak;
using cocos2d::Texture2D;
using namespace jsb;

} // namespace

// A texture object first, then its file's name (a string or a number).
#define JSB_MOTIONSTREAK_FADE(member, ...)                                                                         \
    Candidate<JSB_##member(MotionStreak, __VA_ARGS__(float, float, float, const Color3B&, Texture2D*))>,           \
        Candidate<JSB_##member(MotionStreak, __VA_ARGS__(float, float, float, const Color3B&, const std::string&))>

// "initWithFade" shows how the shared macro works. With MEMBER, initWithFade and bool it yields
// JSB_MEMBER(MotionStreak, initWithFade, bool(float, float, float, const Color3B&, Texture2D*))
// and a twin ending in const std::string&: the return type is the last variadic argument and lands
// directly before the parameter list. Both forms take five arguments, so the count cannot tell
// them apart and the type of the fifth decides. The streak adds no points until its starting
// position is initialized, which setting a position does.
#define JSB_MOTIONSTREAK_FUNCTIONS(F)                                                                              \
    F("reset", js_cocos2dx_MotionStreak_reset, (Method<&MotionStreak::reset>))                                     \
    F("setTexture", js_cocos2dx_MotionStreak_setTexture, (Method<&MotionStreak::setTexture>))                      \
    F("getTexture", js_cocos2dx_MotionStreak_getTexture, (Method<&MotionStreak::getTexture>))                      \
    F("tintWithColor", js_cocos2dx_MotionStreak_tintWithColor, (Method<&MotionStreak::tintWithColor>))             \
    F("setBlendFunc", js_cocos2dx_MotionStreak_setBlendFunc, (Method<&MotionStreak::setBlendFunc>))                \
    F("setStartingPositionInitialized", js_cocos2dx_MotionStreak_setStartingPositionInitialized,                   \
      (Method<&MotionStreak::setStartingPositionInitialized>))                                                      \
    F("getBlendFunc", js_cocos2dx_MotionStreak_getBlendFunc, (Method<&MotionStreak::getBlendFunc>))                \
    F("isStartingPositionInitialized", js_cocos2dx_MotionStreak_isStartingPositionInitialized,                     \
      (Method<&MotionStreak::isStartingPositionInitialized>))                                                       \
    F("isFastMode", js_cocos2dx_MotionStreak_isFastMode, (Method<&MotionStreak::isFastMode>))                      \
    F("getStroke", js_cocos2dx_MotionStreak_getStroke, (Method<&MotionStreak::getStroke>))                         \
    F("initWithFade", js_cocos2dx_MotionStreak_initWithFade,                                                       \
      (Overloaded<JSB_MOTIONSTREAK_FADE(MEMBER, initWithFade, bool)>))                                             \
    F("setFastMode", js_cocos2dx_MotionStreak_setFastMode, (Method<&MotionStreak::setFastMode>))                   \
    F("setStroke", js_cocos2dx_MotionStreak_setStroke, (Method<&MotionStreak::setStroke>))                         \
    F("ctor", js_cocos2dx_MotionStreak_ctor, (CtorMethod<MotionStreak, js_cocos2dx_MotionStreak_rootName>))

// The same macro with STATIC_MEMBER gives JSB_STATIC_MEMBER(MotionStreak, create,
// MotionStreak*(float, ...)). Sharing it keeps "create" and "initWithFade" on the same parameter
// lists and the same candidate order, so a change to the macro affects both.
#define JSB_MOTIONSTREAK_STATICS(F)                                                                                \
    F("create", js_cocos2dx_MotionStreak_create,                                                                   \
      (StaticOverloaded<JSB_MOTIONSTREAK_FADE(STATIC_MEMBER, create, MotionStreak*)>))

// The parent is Node, so position and the other tree functions come from there; moving the streak
// through them is what makes the trail grow.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, MotionStreak, MotionStreak)
JSB_DEFINE_CLASS(js_cocos2dx, MotionStreak, "MotionStreak", MotionStreak, "cocos2d::MotionStreak",
                 js_cocos2dx_Node_prototype, js_cocos2dx_MotionStreak_constructor, JSB_MOTIONSTREAK_FUNCTIONS,
                 JSB_MOTIONSTREAK_STATICS)
