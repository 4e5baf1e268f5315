// "create" and "initWithDuration" of the actions that take a list of points:
// Bezier curves (control point, control point, end) and cardinal and
// Catmull-Rom splines. One template per kind of function, made once per class.
#include "ActionNatives.h"

#include "BindingReport.h"
#include "ScriptProxies.h"
#include "auto/cocos2dx/ActionClasses.h"
#include "js_manual_conversions.h"

#include "actions/ActionMotion.h"

#include <js/Conversions.h>
#include <memory>

using namespace cocos2d;
using namespace action_natives;

namespace {

// The converted arguments: duration, points and (splines) tension.
struct CurveArguments {
    // Scripts give doubles; the value is narrowed to float once, at the end of the conversion.
    float duration = 0.0f;
    // Owned here and freed with delete[], so the array put in must come from new[].
    std::unique_ptr<Vec2[]> points;
    // The length of the points array; code that indexes the points has to stay below it.
    int count = 0;
    // Remains 0 for the families that take no tension.
    float tension = 0.0f;
};

// Converts every argument; false when any failed.
bool convertCurveArguments(JSContext* cx, const JS::CallArgs& args, bool withTension, int minimumPoints,
                           CurveArguments* out) {
    // Reads args[0] and args[1], and args[2] when there is a tension, without looking at the
    // count, so callers must check the number of arguments first.
    double duration = 0;
    bool ok = JS::ToNumber(cx, args[0], &duration);
    Vec2* points = nullptr;
    // The earlier result is joined at the end of the condition, so a failure that left no
    // exception doesn't stop the later conversions from running. A pending exception does stop
    // them, since no further engine call should be made on top of it.
    ok = !JS_IsExceptionPending(cx) && jsval_to_array_of_Point(cx, args[1], &points, &out->count) && ok;
    // Takes ownership before any return, so an array handed over by a conversion that then failed
    // is freed as well.
    out->points.reset(points);
    double tension = 0;
    if (withTension) ok = !JS_IsExceptionPending(cx) && JS::ToNumber(cx, args[2], &tension) && ok;
    out->duration = static_cast<float>(duration);
    out->tension = static_cast<float>(tension);
    // The minimum protects code that reads fixed positions: a Bezier list of two points fails
    // here, before bezierConfigOf could read a third. The splines' minimum of 0 lets an empty list
    // through.
    return ok && out->count >= minimumPoints;
}

// Copies the points in list order. The array comes from a create function, so by the engine's
// convention it is autoreleased and the caller must not release it.
PointArray* pointArrayOf(const CurveArguments& a) {
    PointArray* array = PointArray::create(static_cast<size_t>(a.count));
    for (int i = 0; i < a.count; ++i) array->addControlPoint(a.points[i]);
    return array;
}

// The script's list is [control point 1, control point 2, end].
ccBezierConfig bezierConfigOf(const CurveArguments& a) {
    // Needs at least three points, which BezierFamily::minimumPoints guarantees. Further ones are
    // ignored: of a list of five, the last two have no effect.
    ccBezierConfig config;
    config.controlPoint_1 = a.points[0];
    config.controlPoint_2 = a.points[1];
    config.endPosition = a.points[2];
    return config;
}

// A family holds what differs between the kinds of curve: the argument count, the fewest points,
// the names for messages, and how the converted arguments are passed to the engine. curveCreate
// and curveInit take it as a template parameter next to the action class, so one family serves
// both the By and the To class.
struct BezierFamily {
    static constexpr unsigned argumentCount = 2;
    static constexpr int minimumPoints = 3;
    static constexpr bool withTension = false;
    // createName and initName tell the report which function failed, while the prefixes below
    // become part of the message text.
    static constexpr const char* createName = "js_BezierActions_create";
    static constexpr const char* initName = "js_BezierActions_initWithDuration";
    static constexpr const char* initPrefix = "js_cocos2dx_Bezier_initWithDuration";
    // Used only in the message about a wrong argument count; the other messages of
    // initWithDuration begin with initPrefix.
    static constexpr const char* countPrefix = "js_cocos2dx_BezierTo_initWithDuration";
    template <class T>
    static T* create(const CurveArguments& a) {
        // Builds the configuration from the first three points; convertCurveArguments must have
        // succeeded before this is called.
        return T::create(a.duration, bezierConfigOf(a));
    }
    template <class T>
    static bool init(T* action, const CurveArguments& a) {
        return action->initWithDuration(a.duration, bezierConfigOf(a));
    }
};

// The one family with a tension, hence the third argument; withTension and argumentCount have to
// change together, because the conversion reads args[2] whenever withTension is set.
struct CardinalSplineFamily {
    static constexpr unsigned argumentCount = 3;
    static constexpr int minimumPoints = 0;
    static constexpr bool withTension = true;
    static constexpr const char* createName = "js_CardinalSplineActions_create";
    static constexpr const char* initName = "js_cocos2dx_CardinalSplineTo_initWithDuration";
    static constexpr const char* initPrefix = "js_cocos2dx_CardinalSplineTo_initWithDuration";
    static constexpr const char* countPrefix = initPrefix;
    template <class T>
    static T* create(const CurveArguments& a) {
        // The engine gets a new point array on each call, so two actions made from the same script
        // list don't share their points.
        return T::create(a.duration, pointArrayOf(a), a.tension);
    }
    template <class T>
    static bool init(T* action, const CurveArguments& a) {
        return action->initWithDuration(a.duration, pointArrayOf(a), a.tension);
    }
};

// Differs from the cardinal family in having no tension: the list is turned into a point array the
// same way, but two arguments are expected and the third is not read.
struct CatmullRomFamily {
    static constexpr unsigned argumentCount = 2;
    static constexpr int minimumPoints = 0;
    static constexpr bool withTension = false;
    static constexpr const char* createName = "js_CatmullRomActions_create";
    static constexpr const char* initName = "js_CatmullRomActions_initWithDuration";
    static constexpr const char* initPrefix = "js_cocos2dx_CatmullRom_initWithDuration";
    static constexpr const char* countPrefix = initPrefix;
    template <class T>
    static T* create(const CurveArguments& a) {
        return T::create(a.duration, pointArrayOf(a));
    }
    template <class T>
    static bool init(T* action, const CurveArguments& a) {
        return action->initWithDuration(a.duration, pointArrayOf(a));
    }
};

template <class Family, class T>
bool curveCreate(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Shared by all "create" functions of the curve classes. The steps are count, conversion,
    // engine call and script value, and a failure in the first two throws.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Must come before the conversion, which reads the arguments by position without checking that
    // they are there.
    if (argc != Family::argumentCount) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, Family::argumentCount);
        return false;
    }
    CurveArguments converted;
    if (!convertCurveArguments(cx, args, Family::withTension, Family::minimumPoints, &converted)) {
        JSB_REPORT(cx, Family::createName, "Error processing arguments");
        return false;
    }
    // The word "template" is required because Family is itself a template parameter; without it
    // the compiler would read the "<" as a comparison.
    T* made = Family::template create<T>(converted);
    // When the engine makes no action the script receives null and the call still counts as
    // successful.
    args.rval().set(made ? nativeToScriptValue<T>(cx, made) : JS::NullValue());
    return true;
}

template <class Family, class T>
bool curveInit(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Works on an action that already exists. `this` is examined before the arguments are counted,
    // so a call that is wrong in both ways reports the invalid object.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    // The function can be called on an object of another class, so the native is cast with a
    // check; an object without a native is refused the same way.
    T* action = record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
    if (!action) {
        JSB_REPORT(cx, Family::initName, "%s : Invalid Native Object", Family::initPrefix);
        return false;
    }
    if (argc != Family::argumentCount) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", Family::countPrefix, argc,
                      Family::argumentCount);
        return false;
    }
    CurveArguments converted;
    if (!convertCurveArguments(cx, args, Family::withTension, Family::minimumPoints, &converted)) {
        JSB_REPORT(cx, Family::initName, "%s : Error processing arguments", Family::initPrefix);
        return false;
    }
    // The engine's own verdict is the return value: a refused initialization gives false and
    // doesn't throw, unlike arguments that could not be converted.
    args.rval().setBoolean(Family::template init<T>(action, converted));
    return true;
}

} // namespace

// The splines' "create" declares two arguments and takes three.
void registerCurveActionNatives(JSContext* cx) {
    // The class named as T has to match the prototype on the same line, since T decides which
    // native is made.
    defineStatic(cx, js_cocos2dx_BezierBy_prototype, "create", jsb::explained<curveCreate<BezierFamily, BezierBy>>, 2);
    defineStatic(cx, js_cocos2dx_BezierTo_prototype, "create", jsb::explained<curveCreate<BezierFamily, BezierTo>>, 2);
    defineStatic(cx, js_cocos2dx_CardinalSplineBy_prototype, "create",
                 jsb::explained<curveCreate<CardinalSplineFamily, CardinalSplineBy>>, 2);
    defineStatic(cx, js_cocos2dx_CardinalSplineTo_prototype, "create",
                 jsb::explained<curveCreate<CardinalSplineFamily, CardinalSplineTo>>, 2);
    defineStatic(cx, js_cocos2dx_CatmullRomBy_prototype, "create",
                 jsb::explained<curveCreate<CatmullRomFamily, CatmullRomBy>>, 2);
    defineStatic(cx, js_cocos2dx_CatmullRomTo_prototype, "create",
                 jsb::explained<curveCreate<CatmullRomFamily, CatmullRomTo>>, 2);
    defineMethod(cx, js_cocos2dx_BezierBy_prototype, "initWithDuration",
                 jsb::explained<curveInit<BezierFamily, BezierBy>>, 2);
    defineMethod(cx, js_cocos2dx_BezierTo_prototype, "initWithDuration",
                 jsb::explained<curveInit<BezierFamily, BezierTo>>, 2);
    // CardinalSplineBy gets no definition of its own: in the engine it derives from
    // CardinalSplineTo, so the cast in curveInit accepts its natives too.
    defineMethod(cx, js_cocos2dx_CardinalSplineTo_prototype, "initWithDuration",
                 jsb::explained<curveInit<CardinalSplineFamily, CardinalSplineTo>>, 3);
    defineMethod(cx, js_cocos2dx_CatmullRomBy_prototype, "initWithDuration",
                 jsb::explained<curveInit<CatmullRomFamily, CatmullRomBy>>, 2);
    defineMethod(cx, js_cocos2dx_CatmullRomTo_prototype, "initWithDuration",
                 jsb::explained<curveInit<CatmullRomFamily, CatmullRomTo>>, 2);
}
