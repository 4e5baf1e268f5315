// The easing actions: "ActionEase" and its parents of a kind
// ("EaseRateAction", "EaseElastic", "EaseBounce"), the thirty-three curves in
// their In, Out and InOut forms, and "EaseBezierAction".
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionEase.h"

namespace {

using cocos2d::ActionEase;
using cocos2d::ActionInterval;
using cocos2d::EaseBezierAction;
using cocos2d::EaseElastic;
using cocos2d::EaseRateAction;
using namespace jsb;

// Stands in for the period when a script calls "initWithAction" of an elastic action with the
// inner action alone. It has to be restated here because a C++ default argument is not part of a
// member pointer's type, and so is lost once the address is taken. It is constexpr so that it can
// serve as a template argument. The "create" rows of the elastic curves do not use it: their
// one-argument candidate calls the engine's own one-argument form, so a change here leaves them as
// they are.
constexpr float defaultPeriod = 0.3f;

} // namespace

// These rows reach the curves through the prototype chain, which is why a class such as
// "EaseSineIn" can pass JSB_NO_FUNCTIONS and still answer "getInnerAction". "EaseRateAction" and
// "EaseElastic" bring their own "initWithAction" with a second argument, and that row hides this
// one for them and for the curves below them. "EaseBounce" adds nothing, so bounce curves use the
// one-argument form found here. There is no setter row for the inner action.
#define JSB_ACTION_EASE_FUNCTIONS(F)                                                                               \
    JSB_ACTION_METHOD(ActionEase, initWithAction, F)                                                               \
    JSB_ACTION_METHOD(ActionEase, getInnerAction, F)

// The init row states its full signature, an inner action and a float, so it cannot be taken for
// the one-argument initWithAction of the parent class. No default value follows the member, in
// contrast to the elastic table, so a script has to pass the rate itself. "EaseIn", "EaseOut" and
// "EaseInOut" have no prototype rows of their own and get "setRate", "getRate" and this init from
// here.
#define JSB_EASE_RATE_ACTION_FUNCTIONS(F)                                                                          \
    JSB_ACTION_METHOD(EaseRateAction, setRate, F)                                                                  \
    F("initWithAction", js_cocos2dx_EaseRateAction_initWithAction,                                                  \
      (Method<JSB_MEMBER(EaseRateAction, initWithAction, bool(ActionInterval*, float))>))                           \
    JSB_ACTION_METHOD(EaseRateAction, getRate, F)

// The value after the member in the template is the default for the last parameter. A call of
// initWithAction(action) therefore runs the two-argument member with 0.3 as the period, while
// initWithAction(action, 0.5) passes 0.5 on. One row thus serves both call forms without an
// overload set. The rows are inherited by "EaseElasticIn", "EaseElasticOut" and
// "EaseElasticInOut", so the period of a finished curve can still be read or changed through
// "getPeriod" and "setPeriod".
#define JSB_EASE_ELASTIC_FUNCTIONS(F)                                                                              \
    JSB_ACTION_METHOD(EaseElastic, setPeriod, F)                                                                   \
    F("initWithAction", js_cocos2dx_EaseElastic_initWithAction,                                                     \
      (Method<JSB_MEMBER(EaseElastic, initWithAction, bool(ActionInterval*, float)), defaultPeriod>))               \
    JSB_ACTION_METHOD(EaseElastic, getPeriod, F)

// The shape of the curve is not part of "create", which takes the inner action alone; a script
// calls "setBezierParamer" on the result before running it. JSB_ACTION_METHOD uses that one word
// as the script name, as part of the native identifier and as the member whose address is taken,
// so it has to match the engine's spelling letter for letter. The "ctor" row is written out here
// because JSB_EASE_CTOR is defined further down.
#define JSB_EASE_BEZIER_ACTION_FUNCTIONS(F)                                                                        \
    JSB_ACTION_METHOD(EaseBezierAction, setBezierParamer, F)                                                       \
    F("ctor", js_cocos2dx_EaseBezierAction_ctor, (CtorMethod<EaseBezierAction, js_cocos2dx_EaseBezierAction_rootName>))
// JSB_ACTION_CREATE takes the address without a signature, so it compiles as long as
// EaseBezierAction::create has a single form. Were the engine to add an overload, this row would
// need an explicit signature, as the curve macros below have.
#define JSB_EASE_BEZIER_ACTION_STATICS(F) JSB_ACTION_CREATE(EaseBezierAction, F)

// The "ctor" row of the classes that have one.
#define JSB_EASE_CTOR(Class, F)                                                                                    \
    F("ctor", js_cocos2dx_##Class##_ctor, (CtorMethod<cocos2d::Class, js_cocos2dx_##Class##_rootName>))
// The rate curves take the inner action and a rate.
#define JSB_EASE_RATE_CREATE(Class, F)                                                                             \
    F("create", js_cocos2dx_##Class##_create,                                                                       \
      (Static<JSB_STATIC_MEMBER(cocos2d::Class, create, cocos2d::Class*(ActionInterval*, float))>))
// The elastic curves take the inner action and perhaps a period.
#define JSB_EASE_ELASTIC_CREATE(Class, F)                                                                          \
    F("create", js_cocos2dx_##Class##_create,                                                                       \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(cocos2d::Class, create, cocos2d::Class*(ActionInterval*))>,     \
                        Candidate<JSB_STATIC_MEMBER(cocos2d::Class, create,                                         \
                                                    cocos2d::Class*(ActionInterval*, float))>>))
// Serves the curves that need nothing besides the inner action: exponential, sine, bounce, back,
// quadratic, quartic, quintic, circle and cubic. With three forms each that makes 27 classes, and
// the three rate and three elastic ones bring the total to 33. For EaseSineIn the row becomes
// js_cocos2dx_EaseSineIn_create with the type EaseSineIn*(ActionInterval*). The return type names
// the concrete class and not a base, so a script receives an object typed as that curve. The
// signature also picks out one "create" by type, whatever other forms the name may have.
#define JSB_EASE_CURVE_CREATE(Class, F)                                                                            \
    F("create", js_cocos2dx_##Class##_create,                                                                       \
      (Static<JSB_STATIC_MEMBER(cocos2d::Class, create, cocos2d::Class*(ActionInterval*))>))

// The first four classes are parents that scripts cannot construct; "EaseBounce" has two empty
// tables and exists as a link in the chain. Each curve after them gets a small table macro of its
// own, because JSB_CONSTRUCTED_ACTION expects the name of a macro taking F and not an expanded
// row. The parent must fit the "create" macro: rate curves go under "EaseRateAction", elastic ones
// under "EaseElastic". The quadratic to cubic families also carry a "ctor" row. A new curve must
// be added to JSB_ACTION_CLASS_LIST too, after its parent.
JSB_REFUSING_ACTION(ActionEase, ActionInterval, JSB_ACTION_EASE_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(EaseRateAction, ActionEase, JSB_EASE_RATE_ACTION_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(EaseElastic, ActionEase, JSB_EASE_ELASTIC_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(EaseBounce, ActionEase, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_CONSTRUCTED_ACTION(EaseBezierAction, "EaseBezierAction", ActionEase, JSB_EASE_BEZIER_ACTION_FUNCTIONS,
                       JSB_EASE_BEZIER_ACTION_STATICS)

#define JSB_EASE_IN_STATICS(F) JSB_EASE_RATE_CREATE(EaseIn, F)
JSB_CONSTRUCTED_ACTION(EaseIn, "EaseIn", EaseRateAction, JSB_NO_FUNCTIONS, JSB_EASE_IN_STATICS)

#define JSB_EASE_OUT_STATICS(F) JSB_EASE_RATE_CREATE(EaseOut, F)
JSB_CONSTRUCTED_ACTION(EaseOut, "EaseOut", EaseRateAction, JSB_NO_FUNCTIONS, JSB_EASE_OUT_STATICS)

#define JSB_EASE_IN_OUT_STATICS(F) JSB_EASE_RATE_CREATE(EaseInOut, F)
JSB_CONSTRUCTED_ACTION(EaseInOut, "EaseInOut", EaseRateAction, JSB_NO_FUNCTIONS, JSB_EASE_IN_OUT_STATICS)

#define JSB_EASE_EXPONENTIAL_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseExponentialIn, F)
JSB_CONSTRUCTED_ACTION(EaseExponentialIn, "EaseExponentialIn", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_EXPONENTIAL_IN_STATICS)

#define JSB_EASE_EXPONENTIAL_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseExponentialOut, F)
JSB_CONSTRUCTED_ACTION(EaseExponentialOut, "EaseExponentialOut", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_EXPONENTIAL_OUT_STATICS)

#define JSB_EASE_EXPONENTIAL_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseExponentialInOut, F)
JSB_CONSTRUCTED_ACTION(EaseExponentialInOut, "EaseExponentialInOut", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_EXPONENTIAL_IN_OUT_STATICS)

#define JSB_EASE_SINE_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseSineIn, F)
JSB_CONSTRUCTED_ACTION(EaseSineIn, "EaseSineIn", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_SINE_IN_STATICS)

#define JSB_EASE_SINE_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseSineOut, F)
JSB_CONSTRUCTED_ACTION(EaseSineOut, "EaseSineOut", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_SINE_OUT_STATICS)

#define JSB_EASE_SINE_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseSineInOut, F)
JSB_CONSTRUCTED_ACTION(EaseSineInOut, "EaseSineInOut", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_SINE_IN_OUT_STATICS)

#define JSB_EASE_ELASTIC_IN_STATICS(F) JSB_EASE_ELASTIC_CREATE(EaseElasticIn, F)
JSB_CONSTRUCTED_ACTION(EaseElasticIn, "EaseElasticIn", EaseElastic, JSB_NO_FUNCTIONS, JSB_EASE_ELASTIC_IN_STATICS)

#define JSB_EASE_ELASTIC_OUT_STATICS(F) JSB_EASE_ELASTIC_CREATE(EaseElasticOut, F)
JSB_CONSTRUCTED_ACTION(EaseElasticOut, "EaseElasticOut", EaseElastic, JSB_NO_FUNCTIONS, JSB_EASE_ELASTIC_OUT_STATICS)

#define JSB_EASE_ELASTIC_IN_OUT_STATICS(F) JSB_EASE_ELASTIC_CREATE(EaseElasticInOut, F)
JSB_CONSTRUCTED_ACTION(EaseElasticInOut, "EaseElasticInOut", EaseElastic, JSB_NO_FUNCTIONS, JSB_EASE_ELASTIC_IN_OUT_STATICS)

#define JSB_EASE_BOUNCE_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseBounceIn, F)
JSB_CONSTRUCTED_ACTION(EaseBounceIn, "EaseBounceIn", EaseBounce, JSB_NO_FUNCTIONS, JSB_EASE_BOUNCE_IN_STATICS)

#define JSB_EASE_BOUNCE_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseBounceOut, F)
JSB_CONSTRUCTED_ACTION(EaseBounceOut, "EaseBounceOut", EaseBounce, JSB_NO_FUNCTIONS, JSB_EASE_BOUNCE_OUT_STATICS)

#define JSB_EASE_BOUNCE_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseBounceInOut, F)
JSB_CONSTRUCTED_ACTION(EaseBounceInOut, "EaseBounceInOut", EaseBounce, JSB_NO_FUNCTIONS, JSB_EASE_BOUNCE_IN_OUT_STATICS)

#define JSB_EASE_BACK_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseBackIn, F)
JSB_CONSTRUCTED_ACTION(EaseBackIn, "EaseBackIn", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_BACK_IN_STATICS)

#define JSB_EASE_BACK_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseBackOut, F)
JSB_CONSTRUCTED_ACTION(EaseBackOut, "EaseBackOut", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_BACK_OUT_STATICS)

#define JSB_EASE_BACK_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseBackInOut, F)
JSB_CONSTRUCTED_ACTION(EaseBackInOut, "EaseBackInOut", ActionEase, JSB_NO_FUNCTIONS, JSB_EASE_BACK_IN_OUT_STATICS)

#define JSB_EASE_QUADRATIC_ACTION_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuadraticActionIn, F)
#define JSB_EASE_QUADRATIC_ACTION_IN_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuadraticActionIn, F)
JSB_CONSTRUCTED_ACTION(EaseQuadraticActionIn, "EaseQuadraticActionIn", ActionEase, JSB_EASE_QUADRATIC_ACTION_IN_FUNCTIONS, JSB_EASE_QUADRATIC_ACTION_IN_STATICS)

#define JSB_EASE_QUADRATIC_ACTION_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuadraticActionOut, F)
#define JSB_EASE_QUADRATIC_ACTION_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuadraticActionOut, F)
JSB_CONSTRUCTED_ACTION(EaseQuadraticActionOut, "EaseQuadraticActionOut", ActionEase, JSB_EASE_QUADRATIC_ACTION_OUT_FUNCTIONS, JSB_EASE_QUADRATIC_ACTION_OUT_STATICS)

#define JSB_EASE_QUADRATIC_ACTION_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuadraticActionInOut, F)
#define JSB_EASE_QUADRATIC_ACTION_IN_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuadraticActionInOut, F)
JSB_CONSTRUCTED_ACTION(EaseQuadraticActionInOut, "EaseQuadraticActionInOut", ActionEase, JSB_EASE_QUADRATIC_ACTION_IN_OUT_FUNCTIONS, JSB_EASE_QUADRATIC_ACTION_IN_OUT_STATICS)

#define JSB_EASE_QUARTIC_ACTION_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuarticActionIn, F)
#define JSB_EASE_QUARTIC_ACTION_IN_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuarticActionIn, F)
JSB_CONSTRUCTED_ACTION(EaseQuarticActionIn, "EaseQuarticActionIn", ActionEase, JSB_EASE_QUARTIC_ACTION_IN_FUNCTIONS, JSB_EASE_QUARTIC_ACTION_IN_STATICS)

#define JSB_EASE_QUARTIC_ACTION_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuarticActionOut, F)
#define JSB_EASE_QUARTIC_ACTION_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuarticActionOut, F)
JSB_CONSTRUCTED_ACTION(EaseQuarticActionOut, "EaseQuarticActionOut", ActionEase, JSB_EASE_QUARTIC_ACTION_OUT_FUNCTIONS, JSB_EASE_QUARTIC_ACTION_OUT_STATICS)

#define JSB_EASE_QUARTIC_ACTION_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuarticActionInOut, F)
#define JSB_EASE_QUARTIC_ACTION_IN_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuarticActionInOut, F)
JSB_CONSTRUCTED_ACTION(EaseQuarticActionInOut, "EaseQuarticActionInOut", ActionEase, JSB_EASE_QUARTIC_ACTION_IN_OUT_FUNCTIONS, JSB_EASE_QUARTIC_ACTION_IN_OUT_STATICS)

#define JSB_EASE_QUINTIC_ACTION_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuinticActionIn, F)
#define JSB_EASE_QUINTIC_ACTION_IN_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuinticActionIn, F)
JSB_CONSTRUCTED_ACTION(EaseQuinticActionIn, "EaseQuinticActionIn", ActionEase, JSB_EASE_QUINTIC_ACTION_IN_FUNCTIONS, JSB_EASE_QUINTIC_ACTION_IN_STATICS)

#define JSB_EASE_QUINTIC_ACTION_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuinticActionOut, F)
#define JSB_EASE_QUINTIC_ACTION_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuinticActionOut, F)
JSB_CONSTRUCTED_ACTION(EaseQuinticActionOut, "EaseQuinticActionOut", ActionEase, JSB_EASE_QUINTIC_ACTION_OUT_FUNCTIONS, JSB_EASE_QUINTIC_ACTION_OUT_STATICS)

#define JSB_EASE_QUINTIC_ACTION_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseQuinticActionInOut, F)
#define JSB_EASE_QUINTIC_ACTION_IN_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseQuinticActionInOut, F)
JSB_CONSTRUCTED_ACTION(EaseQuinticActionInOut, "EaseQuinticActionInOut", ActionEase, JSB_EASE_QUINTIC_ACTION_IN_OUT_FUNCTIONS, JSB_EASE_QUINTIC_ACTION_IN_OUT_STATICS)

#define JSB_EASE_CIRCLE_ACTION_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseCircleActionIn, F)
#define JSB_EASE_CIRCLE_ACTION_IN_FUNCTIONS(F) JSB_EASE_CTOR(EaseCircleActionIn, F)
JSB_CONSTRUCTED_ACTION(EaseCircleActionIn, "EaseCircleActionIn", ActionEase, JSB_EASE_CIRCLE_ACTION_IN_FUNCTIONS, JSB_EASE_CIRCLE_ACTION_IN_STATICS)

#define JSB_EASE_CIRCLE_ACTION_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseCircleActionOut, F)
#define JSB_EASE_CIRCLE_ACTION_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseCircleActionOut, F)
JSB_CONSTRUCTED_ACTION(EaseCircleActionOut, "EaseCircleActionOut", ActionEase, JSB_EASE_CIRCLE_ACTION_OUT_FUNCTIONS, JSB_EASE_CIRCLE_ACTION_OUT_STATICS)

#define JSB_EASE_CIRCLE_ACTION_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseCircleActionInOut, F)
#define JSB_EASE_CIRCLE_ACTION_IN_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseCircleActionInOut, F)
JSB_CONSTRUCTED_ACTION(EaseCircleActionInOut, "EaseCircleActionInOut", ActionEase, JSB_EASE_CIRCLE_ACTION_IN_OUT_FUNCTIONS, JSB_EASE_CIRCLE_ACTION_IN_OUT_STATICS)

#define JSB_EASE_CUBIC_ACTION_IN_STATICS(F) JSB_EASE_CURVE_CREATE(EaseCubicActionIn, F)
#define JSB_EASE_CUBIC_ACTION_IN_FUNCTIONS(F) JSB_EASE_CTOR(EaseCubicActionIn, F)
JSB_CONSTRUCTED_ACTION(EaseCubicActionIn, "EaseCubicActionIn", ActionEase, JSB_EASE_CUBIC_ACTION_IN_FUNCTIONS, JSB_EASE_CUBIC_ACTION_IN_STATICS)

#define JSB_EASE_CUBIC_ACTION_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseCubicActionOut, F)
#define JSB_EASE_CUBIC_ACTION_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseCubicActionOut, F)
JSB_CONSTRUCTED_ACTION(EaseCubicActionOut, "EaseCubicActionOut", ActionEase, JSB_EASE_CUBIC_ACTION_OUT_FUNCTIONS, JSB_EASE_CUBIC_ACTION_OUT_STATICS)

#define JSB_EASE_CUBIC_ACTION_IN_OUT_STATICS(F) JSB_EASE_CURVE_CREATE(EaseCubicActionInOut, F)
#define JSB_EASE_CUBIC_ACTION_IN_OUT_FUNCTIONS(F) JSB_EASE_CTOR(EaseCubicActionInOut, F)
JSB_CONSTRUCTED_ACTION(EaseCubicActionInOut, "EaseCubicActionInOut", ActionEase, JSB_EASE_CUBIC_ACTION_IN_OUT_FUNCTIONS, JSB_EASE_CUBIC_ACTION_IN_OUT_STATICS)
