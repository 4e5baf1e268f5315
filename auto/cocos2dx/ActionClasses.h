#pragma once

// The action classes of the core unit: their declarations for the units that
// build on them, the two forms of an action class's definition, and the
// registration of them all, parents first.

#include "auto/jsb_cocos2dx_auto.h"

#define JSB_ACTION_CLASS_LIST(X)                                                                                   \
    X(Action) X(FiniteTimeAction) X(ActionInterval) X(ActionManager) X(ActionInstant) X(CallFunc) X(CallFuncN)     \
    X(RemoveSelf) X(Show) X(ToggleVisibility) X(ReuseGrid) X(StopGrid)                                            \
    X(Place) X(Hide) X(FlipX) X(FlipY) X(DelayTime) X(Follow) X(ActionTween) X(Animate) X(ActionCamera)          \
    X(OrbitCamera) X(BezierBy) X(BezierTo)                                                                         \
    X(CardinalSplineTo) X(CardinalSplineBy) X(CatmullRomTo) X(CatmullRomBy) X(MoveBy) X(MoveTo) X(JumpBy)         \
    X(JumpTo) X(Blink) X(FadeTo) X(FadeIn) X(FadeOut) X(ProgressTo) X(ProgressFromTo) X(Repeat) X(RepeatForever) X(ReverseTime) X(Sequence)       \
    X(Spawn) X(Speed) X(TargetedAction) X(RotateBy) X(RotateTo) X(ScaleTo) X(ScaleBy) X(SkewTo) X(SkewBy)         \
    X(TintBy) X(TintTo) X(ActionEase) X(EaseRateAction) X(EaseElastic) X(EaseBounce) X(EaseBezierAction)          \
    X(EaseIn) X(EaseOut) X(EaseInOut) X(EaseExponentialIn) X(EaseExponentialOut) X(EaseExponentialInOut)          \
    X(EaseSineIn) X(EaseSineOut) X(EaseSineInOut) X(EaseElasticIn) X(EaseElasticOut) X(EaseElasticInOut)         \
    X(EaseBounceIn) X(EaseBounceOut) X(EaseBounceInOut) X(EaseBackIn) X(EaseBackOut) X(EaseBackInOut)             \
    X(EaseQuadraticActionIn) X(EaseQuadraticActionOut) X(EaseQuadraticActionInOut) X(EaseQuarticActionIn)         \
    X(EaseQuarticActionOut) X(EaseQuarticActionInOut) X(EaseQuinticActionIn) X(EaseQuinticActionOut)              \
    X(EaseQuinticActionInOut) X(EaseCircleActionIn) X(EaseCircleActionOut) X(EaseCircleActionInOut)               \
    X(EaseCubicActionIn) X(EaseCubicActionOut) X(EaseCubicActionInOut)

JSB_ACTION_CLASS_LIST(JSB_DECLARE_COCOS2DX_CLASS)

// Publishes the action classes in "cc", in the order of the list.
void js_cocos2dx_actions_register(JSContext* cx, JS::HandleObject ns);

// A class that scripts construct: the engine class of the same name, rooted
// under its full name. `Class` is the engine class; the script name is given.
#define JSB_CONSTRUCTED_ACTION(Class, scriptName, Parent, FUNCTIONS, STATICS)                                     \
    constexpr char js_cocos2dx_##Class##_rootName[] = "cocos2d::" #Class;                                          \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Class, cocos2d::Class)                                                     \
    JSB_DEFINE_CLASS(js_cocos2dx, Class, scriptName, cocos2d::Class, "cocos2d::" #Class,                           \
                     js_cocos2dx_##Parent##_prototype, js_cocos2dx_##Class##_constructor, FUNCTIONS, STATICS)

// A class that scripts construct only while the global "initializing" is
// set, as a bare object for a script subclass; its "create" makes actions.
#define JSB_GUARDED_ACTION(Class, Parent, FUNCTIONS, STATICS)                                                     \
    JSB_DEFINE_CLASS(js_cocos2dx, Class, #Class, cocos2d::Class, "cocos2d::" #Class,                               \
                     js_cocos2dx_##Parent##_prototype, guardedConstructor<cocos2d::Class>, FUNCTIONS, STATICS)

// A class that scripts may not construct.
#define JSB_REFUSING_ACTION(Class, Parent, FUNCTIONS, STATICS)                                                    \
    JSB_DEFINE_CLASS(js_cocos2dx, Class, #Class, cocos2d::Class, "cocos2d::" #Class,                               \
                     js_cocos2dx_##Parent##_prototype, refusingConstructor, FUNCTIONS, STATICS)

// The rows that many action tables share: a "create" of the class's one
// static member, and a prototype function of the class's one member.
#define JSB_ACTION_CREATE(Class, F) F("create", js_cocos2dx_##Class##_create, (jsb::Static<&cocos2d::Class::create>))
#define JSB_ACTION_METHOD(Class, member, F)                                                                        \
    F(#member, js_cocos2dx_##Class##_##member, (jsb::Method<&cocos2d::Class::member>))
