// "ProgressTimer": a node showing part of a sprite by a percentage.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"

namespace {

// A named array with static storage, because a string literal can't be a template argument and
// CtorMethod takes the name as one. The class definition at the end repeats the same text, and the
// two should stay equal.
constexpr char js_cocos2dx_ProgressTimer_rootName[] = "cocos2d::ProgressTimer";

using cocos2d::ProgressTimer;
using namespace jsb;

} // namespace

// Each row hands F a script name, the C++ name of the wrapper and the wrapper's type. The type
// sits in parentheses because the preprocessor splits arguments at commas inside angle brackets:
// without them the "ctor" row would reach F as four arguments instead of three.
// setReverseDirection is named without a signature, which compiles only while the engine has a
// single overload of it.
#define JSB_PROGRESSTIMER_FUNCTIONS(F)                                                                             \
    F("initWithSprite", js_cocos2dx_ProgressTimer_initWithSprite, (Method<&ProgressTimer::initWithSprite>))        \
    F("isReverseDirection", js_cocos2dx_ProgressTimer_isReverseDirection,                                          \
      (Method<&ProgressTimer::isReverseDirection>))                                                                 \
    F("setBarChangeRate", js_cocos2dx_ProgressTimer_setBarChangeRate, (Method<&ProgressTimer::setBarChangeRate>))  \
    F("getPercentage", js_cocos2dx_ProgressTimer_getPercentage, (Method<&ProgressTimer::getPercentage>))           \
    F("setSprite", js_cocos2dx_ProgressTimer_setSprite, (Method<&ProgressTimer::setSprite>))                       \
    F("getType", js_cocos2dx_ProgressTimer_getType, (Method<&ProgressTimer::getType>))                             \
    F("getSprite", js_cocos2dx_ProgressTimer_getSprite, (Method<&ProgressTimer::getSprite>))                       \
    F("setMidpoint", js_cocos2dx_ProgressTimer_setMidpoint, (Method<&ProgressTimer::setMidpoint>))                 \
    F("getBarChangeRate", js_cocos2dx_ProgressTimer_getBarChangeRate, (Method<&ProgressTimer::getBarChangeRate>))  \
    F("setReverseDirection", js_cocos2dx_ProgressTimer_setReverseDirection,                                        \
      (Overloaded<Candidate<&ProgressTimer::setReverseDirection>>))                                                \
    F("getMidpoint", js_cocos2dx_ProgressTimer_getMidpoint, (Method<&ProgressTimer::getMidpoint>))                 \
    F("setPercentage", js_cocos2dx_ProgressTimer_setPercentage, (Method<&ProgressTimer::setPercentage>))           \
    F("setType", js_cocos2dx_ProgressTimer_setType, (Method<&ProgressTimer::setType>))                             \
    F("ctor", js_cocos2dx_ProgressTimer_ctor, (CtorMethod<ProgressTimer, js_cocos2dx_ProgressTimer_rootName>))

// A static member's address is a plain function pointer, so this row uses Static, which needs no
// object to call it on.
#define JSB_PROGRESSTIMER_STATICS(F)                                                                               \
    F("create", js_cocos2dx_ProgressTimer_create, (Static<&ProgressTimer::create>))

// Comes ahead of the class definition, which names js_cocos2dx_ProgressTimer_constructor. What a
// timer shares with other nodes isn't listed above; it is reached through
// js_cocos2dx_Node_prototype.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ProgressTimer, ProgressTimer)
JSB_DEFINE_CLASS(js_cocos2dx, ProgressTimer, "ProgressTimer", ProgressTimer, "cocos2d::ProgressTimer",
                 js_cocos2dx_Node_prototype, js_cocos2dx_ProgressTimer_constructor, JSB_PROGRESSTIMER_FUNCTIONS,
                 JSB_PROGRESSTIMER_STATICS)
