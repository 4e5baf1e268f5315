// The interval actions that turn, scale, skew and tint a node: "RotateBy",
// "RotateTo", "ScaleTo", "ScaleBy", "SkewTo", "SkewBy", "TintBy", "TintTo".
// Where two forms share a count the number form is tried first.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionAppearance.h"
#include "actions/ActionTransform.h"

namespace {

using cocos2d::Color3B;
using cocos2d::RotateBy;
using cocos2d::RotateTo;
using cocos2d::ScaleBy;
using cocos2d::ScaleTo;
using cocos2d::SkewBy;
using cocos2d::SkewTo;
using cocos2d::TintBy;
using cocos2d::TintTo;
using cocos2d::Vec3;
using namespace jsb;

} // namespace

// The parameter types arrive as variable arguments because their commas would otherwise count as
// separate macro parameters. JSB_INIT(RotateBy, float, float) thus asks for the member of type
// bool(float, float).
#define JSB_INIT(Class, ...) Candidate<JSB_MEMBER(Class, initWithDuration, bool(__VA_ARGS__))>
// The result type is part of the signature, so this fits only a "create" that returns a pointer to
// its own class.
#define JSB_CREATE(Class, ...) Candidate<JSB_STATIC_MEMBER(Class, create, Class*(__VA_ARGS__))>

// Three arguments can only mean the first form. Two arguments fit both others: create(2, 90) is
// taken by the number form, while create(2, {x: 0, y: 90, z: 0}) fails there and goes on to the
// Vec3 form.
#define JSB_ROTATE_BY_FUNCTIONS(F)                                                                                 \
    F("initWithDuration", js_cocos2dx_RotateBy_initWithDuration,                                                    \
      (Overloaded<JSB_INIT(RotateBy, float, float, float), JSB_INIT(RotateBy, float, float),                       \
                  JSB_INIT(RotateBy, float, const Vec3&)>))
#define JSB_ROTATE_BY_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_RotateBy_create,                                                                        \
      (StaticOverloaded<JSB_CREATE(RotateBy, float, float, float), JSB_CREATE(RotateBy, float, float),             \
                        JSB_CREATE(RotateBy, float, const Vec3&)>))

// Unlike "create" below, this list has no form with a single angle: two arguments here mean a
// duration and a Vec3. To turn to 90 degrees with numbers, a script passes the angle for both
// axes, as in initWithDuration(2, 90, 90).
#define JSB_ROTATE_TO_FUNCTIONS(F)                                                                                 \
    F("initWithDuration", js_cocos2dx_RotateTo_initWithDuration,                                                    \
      (Overloaded<JSB_INIT(RotateTo, float, const Vec3&), JSB_INIT(RotateTo, float, float, float)>))
#define JSB_ROTATE_TO_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_RotateTo_create,                                                                        \
      (StaticOverloaded<JSB_CREATE(RotateTo, float, float), JSB_CREATE(RotateTo, float, const Vec3&),              \
                        JSB_CREATE(RotateTo, float, float, float)>))

// Make is the name of another macro, JSB_INIT or JSB_CREATE, and is expanded once for each form,
// which keeps both lists alike. The forms take three, two and four arguments, so the count alone
// decides: (1, 2) scales all axes to 2, (1, 2, 3) sets x and y, and (1, 2, 3, 4) sets z as well.
#define JSB_SCALE_FORMS(Make, Class)                                                                               \
    Make(Class, float, float, float), Make(Class, float, float), Make(Class, float, float, float, float)
#define JSB_SCALE_TO_FUNCTIONS(F)                                                                                  \
    F("initWithDuration", js_cocos2dx_ScaleTo_initWithDuration, (Overloaded<JSB_SCALE_FORMS(JSB_INIT, ScaleTo)>))
#define JSB_SCALE_TO_STATICS(F)                                                                                    \
    F("create", js_cocos2dx_ScaleTo_create, (StaticOverloaded<JSB_SCALE_FORMS(JSB_CREATE, ScaleTo)>))
// ScaleBy inherits "initWithDuration" from ScaleTo but needs its own "create" to make an object of
// the right class. Its numbers are factors: on a node at scale 2, ScaleBy with 3 ends at 6,
// ScaleTo with 3 at 3.
#define JSB_SCALE_BY_STATICS(F)                                                                                    \
    F("create", js_cocos2dx_ScaleBy_create, (StaticOverloaded<JSB_SCALE_FORMS(JSB_CREATE, ScaleBy)>))

#define JSB_SKEW_TO_FUNCTIONS(F) JSB_ACTION_METHOD(SkewTo, initWithDuration, F)
#define JSB_SKEW_TO_STATICS(F) JSB_ACTION_CREATE(SkewTo, F)
#define JSB_SKEW_BY_FUNCTIONS(F) JSB_ACTION_METHOD(SkewBy, initWithDuration, F)
#define JSB_SKEW_BY_STATICS(F) JSB_ACTION_CREATE(SkewBy, F)

// TintBy's three colour numbers are signed changes, so -50 darkens a channel; TintTo's are final
// values from 0 to 255.
#define JSB_TINT_BY_FUNCTIONS(F) JSB_ACTION_METHOD(TintBy, initWithDuration, F)
#define JSB_TINT_BY_STATICS(F) JSB_ACTION_CREATE(TintBy, F)
#define JSB_TINT_TO_FUNCTIONS(F) JSB_ACTION_METHOD(TintTo, initWithDuration, F)
// The count separates the forms: create(1, color) has two arguments, create(1, 255, 0, 0) has
// four. "initWithDuration" above has only the form with separate numbers.
#define JSB_TINT_TO_STATICS(F)                                                                                     \
    F("create", js_cocos2dx_TintTo_create,                                                                          \
      (StaticOverloaded<JSB_CREATE(TintTo, float, const Color3B&), JSB_CREATE(TintTo, float, uint8_t, uint8_t, uint8_t)>))

// Parents differ from pair to pair, as in the C++ classes: ScaleBy and SkewBy extend their "To"
// action, while RotateTo and TintTo stand beside their "By" action and inherit nothing from it.
JSB_CONSTRUCTED_ACTION(RotateBy, "RotateBy", ActionInterval, JSB_ROTATE_BY_FUNCTIONS, JSB_ROTATE_BY_STATICS)
JSB_CONSTRUCTED_ACTION(RotateTo, "RotateTo", ActionInterval, JSB_ROTATE_TO_FUNCTIONS, JSB_ROTATE_TO_STATICS)
JSB_CONSTRUCTED_ACTION(ScaleTo, "ScaleTo", ActionInterval, JSB_SCALE_TO_FUNCTIONS, JSB_SCALE_TO_STATICS)
JSB_CONSTRUCTED_ACTION(ScaleBy, "ScaleBy", ScaleTo, JSB_NO_FUNCTIONS, JSB_SCALE_BY_STATICS)
JSB_CONSTRUCTED_ACTION(SkewTo, "SkewTo", ActionInterval, JSB_SKEW_TO_FUNCTIONS, JSB_SKEW_TO_STATICS)
JSB_CONSTRUCTED_ACTION(SkewBy, "SkewBy", SkewTo, JSB_SKEW_BY_FUNCTIONS, JSB_SKEW_BY_STATICS)
JSB_CONSTRUCTED_ACTION(TintBy, "TintBy", ActionInterval, JSB_TINT_BY_FUNCTIONS, JSB_TINT_BY_STATICS)
JSB_CONSTRUCTED_ACTION(TintTo, "TintTo", ActionInterval, JSB_TINT_TO_FUNCTIONS, JSB_TINT_TO_STATICS)
