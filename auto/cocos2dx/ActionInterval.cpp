// The interval actions that move, jump, blink and fade a node: "BezierBy",
// "BezierTo", "CardinalSplineTo", "CardinalSplineBy", "CatmullRomTo",
// "CatmullRomBy", "MoveBy", "MoveTo", "JumpBy", "JumpTo", "Blink", "FadeTo",
// "FadeIn", "FadeOut", "ProgressTo" and "ProgressFromTo". The curves'
// "create" and "initWithDuration" come from the hand-written unit; the
// Catmull-Rom actions are made only through their "create".
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionAppearance.h"
#include "actions/ActionMotion.h"
#include "actions/ActionProgress.h"

namespace {

using cocos2d::Blink;
using cocos2d::CardinalSplineTo;
using cocos2d::FadeIn;
using cocos2d::FadeOut;
using cocos2d::FadeTo;
using cocos2d::JumpBy;
using cocos2d::JumpTo;
using cocos2d::MoveBy;
using cocos2d::MoveTo;
using cocos2d::ProgressFromTo;
using cocos2d::ProgressTo;
using cocos2d::Vec2;
using cocos2d::Vec3;
using namespace jsb;

} // namespace

// CardinalSplineBy lists no functions and inherits these two through its parent. "updatePosition"
// is virtual in cocos2d-x, so the member pointer taken from CardinalSplineTo still runs the
// override when the native object is a CardinalSplineBy.
#define JSB_CARDINAL_SPLINE_TO_FUNCTIONS(F)                                                                        \
    F("getPoints", js_cocos2dx_CardinalSplineTo_getPoints, (Method<&CardinalSplineTo::getPoints>))                \
    F("updatePosition", js_cocos2dx_CardinalSplineTo_updatePosition, (Method<&CardinalSplineTo::updatePosition>))

// The three-dimensional form first, then the point {x, y}.
#define JSB_MOVE_FUNCTIONS(Class, F)                                                                               \
    F("initWithDuration", js_cocos2dx_##Class##_initWithDuration,                                                   \
      (Overloaded<Candidate<JSB_MEMBER(Class, initWithDuration, bool(float, const Vec3&))>,                         \
                  Candidate<JSB_MEMBER(Class, initWithDuration, bool(float, const Vec2&))>>))
// Both forms take two arguments, so the count cannot tell them apart and the order decides. A
// value {x, y, z} also has the x and y that a point needs; with Vec2 first it could be taken as a
// point and lose its z. A call such as create(2, {x: 10, y: 20}) has no z and goes on to the Vec2
// form.
#define JSB_MOVE_STATICS(Class, F)                                                                                 \
    F("create", js_cocos2dx_##Class##_create,                                                                       \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(Class, create, Class*(float, const Vec3&))>,                    \
                        Candidate<JSB_STATIC_MEMBER(Class, create, Class*(float, const Vec2&))>>))
// The class table wants list macros with the single parameter F, while the shared move lists also
// take the class. These four definitions fill in the class and pass F on.
#define JSB_MOVE_BY_FUNCTIONS(F) JSB_MOVE_FUNCTIONS(MoveBy, F)
#define JSB_MOVE_BY_STATICS(F) JSB_MOVE_STATICS(MoveBy, F)
// MoveTo has MoveBy as its parent but keeps its own "initWithDuration", which hides the inherited
// one. That is needed because the second argument means a destination here and an offset in
// MoveBy.
#define JSB_MOVE_TO_FUNCTIONS(F) JSB_MOVE_FUNCTIONS(MoveTo, F)
#define JSB_MOVE_TO_STATICS(F) JSB_MOVE_STATICS(MoveTo, F)


// JSB_ACTION_METHOD and JSB_ACTION_CREATE are given only a class, and the former a member name,
// with no signature. They therefore suit functions with one form; one with several needs a
// candidate list like that of the move actions.
#define JSB_JUMP_BY_FUNCTIONS(F) JSB_ACTION_METHOD(JumpBy, initWithDuration, F)
#define JSB_JUMP_BY_STATICS(F) JSB_ACTION_CREATE(JumpBy, F)
// As with MoveTo, the own entry hides the parent's, since JumpTo reads the position as the place
// to land and JumpBy as a distance.
#define JSB_JUMP_TO_FUNCTIONS(F) JSB_ACTION_METHOD(JumpTo, initWithDuration, F)
#define JSB_JUMP_TO_STATICS(F) JSB_ACTION_CREATE(JumpTo, F)
#define JSB_BLINK_FUNCTIONS(F) JSB_ACTION_METHOD(Blink, initWithDuration, F)
#define JSB_BLINK_STATICS(F) JSB_ACTION_CREATE(Blink, F)
#define JSB_FADE_TO_FUNCTIONS(F) JSB_ACTION_METHOD(FadeTo, initWithDuration, F)
#define JSB_FADE_TO_STATICS(F) JSB_ACTION_CREATE(FadeTo, F)

#define JSB_PROGRESS_TO_FUNCTIONS(F) JSB_ACTION_METHOD(ProgressTo, initWithDuration, F)
#define JSB_PROGRESS_TO_STATICS(F) JSB_ACTION_CREATE(ProgressTo, F)
#define JSB_PROGRESS_FROM_TO_FUNCTIONS(F) JSB_ACTION_METHOD(ProgressFromTo, initWithDuration, F)
#define JSB_PROGRESS_FROM_TO_STATICS(F) JSB_ACTION_CREATE(ProgressFromTo, F)

// The fades list no "initWithDuration" and inherit FadeTo's, which also takes an opacity, whereas
// their "create" takes the duration alone. Without a reverse action FadeIn ends at opacity 255 and
// FadeOut at 0; with one, they end at the opacity that action started from.
#define JSB_FADE_IN_FUNCTIONS(F) JSB_ACTION_METHOD(FadeIn, setReverseAction, F)
#define JSB_FADE_IN_STATICS(F) JSB_ACTION_CREATE(FadeIn, F)
#define JSB_FADE_OUT_FUNCTIONS(F) JSB_ACTION_METHOD(FadeOut, setReverseAction, F)
#define JSB_FADE_OUT_STATICS(F) JSB_ACTION_CREATE(FadeOut, F)

// The parent named in each line follows the C++ base class, and the members a script finds follow
// from it: CatmullRomBy has empty lists, yet reaches "getPoints" through CardinalSplineBy and
// CardinalSplineTo.
JSB_CONSTRUCTED_ACTION(BezierBy, "BezierBy", ActionInterval, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(BezierTo, "BezierTo", BezierBy, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(CardinalSplineTo, "CardinalSplineTo", ActionInterval, JSB_CARDINAL_SPLINE_TO_FUNCTIONS,
                       JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(CardinalSplineBy, "CardinalSplineBy", CardinalSplineTo, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_GUARDED_ACTION(CatmullRomTo, CardinalSplineTo, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_GUARDED_ACTION(CatmullRomBy, CardinalSplineBy, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(MoveBy, "MoveBy", ActionInterval, JSB_MOVE_BY_FUNCTIONS, JSB_MOVE_BY_STATICS)
JSB_CONSTRUCTED_ACTION(MoveTo, "MoveTo", MoveBy, JSB_MOVE_TO_FUNCTIONS, JSB_MOVE_TO_STATICS)
JSB_CONSTRUCTED_ACTION(JumpBy, "JumpBy", ActionInterval, JSB_JUMP_BY_FUNCTIONS, JSB_JUMP_BY_STATICS)
JSB_CONSTRUCTED_ACTION(JumpTo, "JumpTo", JumpBy, JSB_JUMP_TO_FUNCTIONS, JSB_JUMP_TO_STATICS)
JSB_CONSTRUCTED_ACTION(Blink, "Blink", ActionInterval, JSB_BLINK_FUNCTIONS, JSB_BLINK_STATICS)
JSB_CONSTRUCTED_ACTION(FadeTo, "FadeTo", ActionInterval, JSB_FADE_TO_FUNCTIONS, JSB_FADE_TO_STATICS)
JSB_CONSTRUCTED_ACTION(FadeIn, "FadeIn", FadeTo, JSB_FADE_IN_FUNCTIONS, JSB_FADE_IN_STATICS)
JSB_CONSTRUCTED_ACTION(FadeOut, "FadeOut", FadeTo, JSB_FADE_OUT_FUNCTIONS, JSB_FADE_OUT_STATICS)
JSB_CONSTRUCTED_ACTION(ProgressTo, "ProgressTo", ActionInterval, JSB_PROGRESS_TO_FUNCTIONS, JSB_PROGRESS_TO_STATICS)
JSB_CONSTRUCTED_ACTION(ProgressFromTo, "ProgressFromTo", ActionInterval, JSB_PROGRESS_FROM_TO_FUNCTIONS,
                       JSB_PROGRESS_FROM_TO_STATICS)
