// Composing actions from scripts: sequences and spawns of any length, and the
// wrapping functions that turn the script object they are called on into the
// easing, repeat or speed action around its old action.
#include "ActionNatives.h"

#include "BindingReport.h"
#include "RootRegistry.h"
#include "ScriptProxies.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionComposite.h"
#include "actions/ActionEase.h"
#include "FailedCalls.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <climits>
#include <cmath>

using namespace cocos2d;
using namespace action_natives;

namespace {

// Enumerable and permanent: a for-in loop over an object that inherits the method lists it, and it
// can't be deleted or redefined, though a plain assignment may still replace it.
constexpr unsigned functionFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
// Read-only as well, so scripts can't assign over a class's "create"; without the enumerate flag
// it stays out of for-in loops over the class object.
constexpr unsigned staticFunctionFlags = JSPROP_READONLY | JSPROP_PERMANENT;

// The isObject test has to come first, since toObject may only be called on an object value; a
// primitive `this` gives null just as an object without a record does.
ProxyRecord* recordOfThis(const JS::CallArgs& args) {
    return args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
}

// The native of `this` when it is of class T.
template <class T>
T* nativeOfThis(ProxyRecord* record) {
    // A script can call these functions on whatever object it likes, so the class is checked at
    // run time: a null record, a record without a native and a native of another class all end as
    // null.
    return record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
}

// Ties the script object of `this` to the new action in place of its old
// one, rooted under the wrapper's kind; the result is `this`. The script's
// retains follow the object to the new action (the old one lives on inside
// it), so that its releases still balance them. Without a new action (the
// engine refused one that would nest too deep, and logged why) the object
// keeps its action and the call throws.
bool rebind(JSContext* cx, const JS::CallArgs& args, ProxyRecord* record, Action* action, const char* rootName,
            const char* name) {
    // Tested before anything is changed, so that a refused wrap leaves the record, the root and
    // the retain count as they were.
    if (!action) {
        jsbRaiseError(cx, "%s : actions nest at most %zu levels deep; the action is not wrapped", name,
                      Action::kMaxNesting);
        return false;
    }
    // This local root carries the object over the gap between the removal of its old named root
    // and the adding of the new one.
    JS::RootedObject object(cx, &args.thisv().toObject());
    // The old action and the count are copied out first because the record is dropped below and
    // must not be read after that.
    Ref* old = record->ref;
    const unsigned retains = record->scriptRetains;
    removeObjectRoot(cx, &record->object);
    // Lookups go from the object to one record, so the old pair has to be gone before the same
    // object is paired with the new action.
    jsb_drop_proxy_pair(record, nullptr);
    ProxyRecord* fresh = jsb_add_proxy_pair(action, object);
    addNamedObjectRoot(cx, &fresh->object, rootName);
    // All retains come before the first release. With a count of 2 the new action gains two
    // references, then the old one loses two. The order matters when both are the same action, as
    // after an easing call whose descriptors were all skipped: its count rises and comes back and
    // never dips below its start.
    for (unsigned i = 0; i < retains; ++i) action->retain();
    fresh->scriptRetains = retains;
    for (unsigned i = 0; i < retains; ++i) old->release();
    args.rval().setObject(*object);
    return true;
}

// ---- Sequence and Spawn ----

template <class T>
bool createFromActions(JSContext* cx, unsigned argc, JS::Value* vp, const char* name) {
    // Accepts the actions either as separate arguments or as one array; both forms fill the same
    // vector, from which T::create builds the action.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Only a call without arguments is refused at this point; an empty array counts as one
    // argument and goes on to the conversion.
    if (argc == 0) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    Vector<FiniteTimeAction*> actions;
    bool isArray = false;
    // The return value tells whether the check itself threw, and the answer is in isArray. A lone
    // object that is no array leaves isArray false and is taken as a single action. With two or
    // more arguments the check is not made, so an array among them fails below as an invalid
    // native object.
    if (argc == 1 && args[0].isObject() && !JS::IsArrayObject(cx, args[0], &isArray)) return false;
    if (isArray) {
        if (!scriptArrayToVector<FiniteTimeAction>(cx, args[0], &actions)) {
            jsbReportError(cx, unitSourcePath, __LINE__, name, "Error processing arguments");
            return false;
        }
    } else {
        for (unsigned i = 0; i < argc; ++i) {
            FiniteTimeAction* action = nativeOfValue<FiniteTimeAction>(args[i]);
            if (!action) {
                jsbRaiseError(cx, "Invalid Native Object");
                return false;
            }
            // The vector retains what it is given, so the actions stay alive until T::create has
            // taken them, and it lets go of them on each way out, the error returns included.
            actions.pushBack(action);
        }
    }
    T* made = T::create(actions);
    // A null result from the engine reaches the script as null, not as an exception.
    args.rval().set(made ? nativeToScriptValue<FiniteTimeAction>(cx, made) : JS::NullValue());
    return true;
}

// The name passed on is used only in the report of an array that could not be converted.
bool js_cocos2dx_CCSequence_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createFromActions<Sequence>(cx, argc, vp, "js_cocos2dx_CCSequence_create");
}

bool js_cocos2dx_CCSpawn_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createFromActions<Spawn>(cx, argc, vp, "js_cocos2dx_CCSpawn_create");
}

// ---- easing ----

// A descriptor's numbers: "param" and, for the Bezier easing, three more.
struct EaseDescriptor {
    // NaN stands for "not given" in all of these numbers. A missing property reads as undefined,
    // which converts to NaN too, so the later checks need only the one test.
    double tag = NAN;
    double param = NAN;
    // Filled from "param2", "param3" and "param4", and only for a Bezier row; for other rows they
    // stay NaN.
    double more[3] = {NAN, NAN, NAN};
};

// How a row treats its numbers: None ignores "param", Required throws when it is NaN, Period
// replaces NaN with a default, and Bezier needs four numbers and has the descriptor skipped when
// one of them is NaN.
enum class EaseParameter { None, Required, Period, Bezier };

// One entry of the table below. The tag is the index into that table, so rows must not be
// reordered, and new ones belong at the end.
struct EaseRow {
    EaseParameter parameter;
    // Wraps the inner action and gives the wrapper, or null when the engine makes none; the caller
    // has to check for that.
    ActionInterval* (*make)(ActionInterval* inner, const EaseDescriptor& descriptor);
};

// The descriptor goes unused, but the parameter must stay for the function to fit the type of
// EaseRow::make.
template <class T>
ActionInterval* plainEase(ActionInterval* inner, const EaseDescriptor&) {
    return T::create(inner);
}

// Relies on the caller to have refused a NaN parameter already, which
// js_cocos2dx_ActionInterval_easing does for each Required row.
template <class T>
ActionInterval* rateEase(ActionInterval* inner, const EaseDescriptor& d) {
    return T::create(inner, static_cast<float>(d.param));
}

// A descriptor with tag 9 and no "param" gives EaseElasticIn a period of 0.3; with "param" 0.5 it
// gets 0.5.
template <class T>
ActionInterval* periodEase(ActionInterval* inner, const EaseDescriptor& d) {
    return T::create(inner, std::isnan(d.param) ? 0.3f : static_cast<float>(d.param));
}

// The four numbers are set after creation, so a failed create must be caught before the setter is
// called. readDescriptor has made sure that none of them is NaN.
ActionInterval* bezierEase(ActionInterval* inner, const EaseDescriptor& d) {
    EaseBezierAction* made = EaseBezierAction::create(inner);
    if (made) {
        made->setBezierParamer(static_cast<float>(d.param), static_cast<float>(d.more[0]),
                               static_cast<float>(d.more[1]), static_cast<float>(d.more[2]));
    }
    return made;
}

// The easing tags, in their order: rate, exponential, sine, elastic, bounce,
// back, Bezier, quadratic, quartic, quintic, circle, cubic.
const EaseRow easeRows[] = {
    {EaseParameter::Required, rateEase<EaseIn>},
    {EaseParameter::Required, rateEase<EaseOut>},
    {EaseParameter::Required, rateEase<EaseInOut>},
    {EaseParameter::None, plainEase<EaseExponentialIn>},
    {EaseParameter::None, plainEase<EaseExponentialOut>},
    {EaseParameter::None, plainEase<EaseExponentialInOut>},
    {EaseParameter::None, plainEase<EaseSineIn>},
    {EaseParameter::None, plainEase<EaseSineOut>},
    {EaseParameter::None, plainEase<EaseSineInOut>},
    {EaseParameter::Period, periodEase<EaseElasticIn>},
    {EaseParameter::Period, periodEase<EaseElasticOut>},
    {EaseParameter::Period, periodEase<EaseElasticInOut>},
    {EaseParameter::None, plainEase<EaseBounceIn>},
    {EaseParameter::None, plainEase<EaseBounceOut>},
    {EaseParameter::None, plainEase<EaseBounceInOut>},
    {EaseParameter::None, plainEase<EaseBackIn>},
    {EaseParameter::None, plainEase<EaseBackOut>},
    {EaseParameter::None, plainEase<EaseBackInOut>},
    {EaseParameter::Bezier, bezierEase},
    {EaseParameter::None, plainEase<EaseQuadraticActionIn>},
    {EaseParameter::None, plainEase<EaseQuadraticActionOut>},
    {EaseParameter::None, plainEase<EaseQuadraticActionInOut>},
    {EaseParameter::None, plainEase<EaseQuarticActionIn>},
    {EaseParameter::None, plainEase<EaseQuarticActionOut>},
    {EaseParameter::None, plainEase<EaseQuarticActionInOut>},
    {EaseParameter::None, plainEase<EaseQuinticActionIn>},
    {EaseParameter::None, plainEase<EaseQuinticActionOut>},
    {EaseParameter::None, plainEase<EaseQuinticActionInOut>},
    {EaseParameter::None, plainEase<EaseCircleActionIn>},
    {EaseParameter::None, plainEase<EaseCircleActionOut>},
    {EaseParameter::None, plainEase<EaseCircleActionInOut>},
    {EaseParameter::None, plainEase<EaseCubicActionIn>},
    {EaseParameter::None, plainEase<EaseCubicActionOut>},
    {EaseParameter::None, plainEase<EaseCubicActionInOut>},
};

// A property number-converted; false when its getter or its conversion
// threw (the exception stays pending).
bool readNumber(JSContext* cx, JS::HandleObject object, const char* name, double* out) {
    // The conversion follows the script's own rules: the string "3" gives 3, null gives 0,
    // undefined gives NaN without throwing, and an object may run script code through its valueOf.
    JS::RootedValue value(cx);
    return JS_GetProperty(cx, object, name, &value) && JS::ToNumber(cx, value, out);
}

// The row a descriptor chooses, null when it is to be skipped (not an
// object, a tag that names no row, a Bezier parameter that is NaN); false
// when a read threw.
bool readDescriptor(JSContext* cx, JS::HandleValue value, EaseDescriptor* d, const EaseRow** row) {
    *row = nullptr;
    if (!value.isObject()) return true;
    JS::RootedObject object(cx, &value.toObject());
    // Both properties are read before the tag is judged, so a getter on "param" runs, and may
    // throw, even when the tag turns out to name no row.
    if (!readNumber(cx, object, "tag", &d->tag) || !readNumber(cx, object, "param", &d->param)) return false;
    const double tag = d->tag;
    // The range test is written in the negative so that NaN fails it as well, and it comes before
    // the cast because converting a double that size_t can't hold is undefined. With 34 rows, 18
    // chooses the Bezier row, while 34, -1 and 2.5 are skipped.
    if (!(tag >= 0 && tag < std::size(easeRows)) || tag != std::floor(tag)) return true;
    const EaseRow* chosen = &easeRows[static_cast<size_t>(tag)];
    // The extra numbers are read in order up to the first NaN, so a missing "param2" means that
    // "param3" and "param4" are not looked at. The row is handed out only after these checks,
    // which keeps it null on each early return.
    if (chosen->parameter == EaseParameter::Bezier) {
        const char* names[] = {"param2", "param3", "param4"};
        for (int i = 0; i < 3; ++i) {
            if (!readNumber(cx, object, names[i], &d->more[i])) return false;
            if (std::isnan(d->more[i])) return true;
        }
        if (std::isnan(d->param)) return true;
    }
    *row = chosen;
    return true;
}

// Each descriptor wraps the result of the one before it, so the last one ends up outermost. For
// {tag: 0, param: 2} followed by {tag: 3}, the object's action is put into an EaseIn of rate 2,
// and that into an EaseExponentialIn. The script object itself is rebound once, after the loop.
bool js_cocos2dx_ActionInterval_easing(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = recordOfThis(args);
    ActionInterval* current = nativeOfThis<ActionInterval>(record);
    if (!current) {
        JSB_REPORT(cx, "js_cocos2dx_ActionInterval_easing", "js_cocos2dx_ActionInterval_easing : Invalid Native Object");
        return false;
    }
    for (unsigned i = 0; i < argc; ++i) {
        EaseDescriptor descriptor;
        const EaseRow* row = nullptr;
        // A throw here, or at the missing parameter below, leaves the object with its old action
        // even when earlier descriptors already made wrappers, because nothing is tied to the
        // object before rebind.
        if (!readDescriptor(cx, args[i], &descriptor, &row)) return false;
        if (!row) continue;
        // Only a Required row makes a missing parameter an error; elastic rows have a default, and
        // an incomplete Bezier descriptor was already skipped.
        if (row->parameter == EaseParameter::Required && std::isnan(descriptor.param)) {
            jsbRaiseError(cx, "js_cocos2dx_ActionInterval_easing : Invalid action: At least one action was "
                              "expecting parameter");
            return false;
        }
        current = row->make(current, descriptor);
        // The null is passed on to rebind, which throws for it.
        if (!current) break;
    }
    // Without descriptors, or with all of them skipped, this is still the old action, and it is
    // bound to the object again under the easing root name.
    return rebind(cx, args, record, current, "cocos2d::EaseAction", "js_cocos2dx_ActionInterval_easing");
}

// ---- repeat, repeatForever, _speed ----

// The one numeric argument of a wrapping function; false when it threw.
bool wrappingArgument(JSContext* cx, const JS::CallArgs& args, const char* name, unsigned expected, double* out) {
    // The count is checked first, so args[0] exists when it is read. With an expected count of 0
    // nothing is converted and the output keeps the caller's value.
    if (args.length() != expected) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", name, args.length(), expected);
        return false;
    }
    return expected == 0 || JS::ToNumber(cx, args[0], out);
}

template <class T>
T* wrappedNative(JSContext* cx, ProxyRecord* record, const char* name) {
    // A result that is not null also proves that the record is not null, which rebind depends on
    // when it reads the record without a check of its own.
    T* native = nativeOfThis<T>(record);
    if (!native) JSB_REPORT(cx, name, "%s : Invalid Native Object", name);
    return native;
}

// Asks only for a FiniteTimeAction, a wider class than the ActionInterval that repeatForever and
// _speed need.
bool js_cocos2dx_ActionInterval_repeat(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "js_cocos2dx_ActionInterval_repeat";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = recordOfThis(args);
    auto* action = wrappedNative<FiniteTimeAction>(cx, record, name);
    double times = 0;
    // The action is tested first: when it is missing the error is already reported, and the
    // argument is not touched.
    if (!action || !wrappingArgument(cx, args, name, 1, &times)) return false;
    // Cut to a whole number before the test, so 2.7 repeats twice and 0.9 becomes 0 and is
    // refused. The negated comparison refuses NaN too.
    times = std::trunc(times);
    if (!(times >= 1)) {
        jsbRaiseError(cx, "%s : Repeat times must be greater than 0", name);
        return false;
    }
    // Clamped while still a double, because a cast of a value beyond the unsigned range is
    // undefined; Infinity thus becomes UINT_MAX.
    const auto count = static_cast<unsigned int>(std::min(times, static_cast<double>(UINT_MAX)));
    return rebind(cx, args, record, Repeat::create(action, count), "cocos2d::Repeat", name);
}

bool js_cocos2dx_ActionInterval_repeatForever(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "js_cocos2dx_ActionInterval_repeatForever";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = recordOfThis(args);
    auto* action = wrappedNative<ActionInterval>(cx, record, name);
    // Only fills the output parameter of wrappingArgument, which leaves it alone when no argument
    // is expected.
    double unused = 0;
    if (!action || !wrappingArgument(cx, args, name, 0, &unused)) return false;
    return rebind(cx, args, record, RepeatForever::create(action), "cocos2d::RepeatForever", name);
}

bool js_cocos2dx_ActionInterval_speed(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "js_cocos2dx_ActionInterval_speed";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ProxyRecord* record = recordOfThis(args);
    auto* action = wrappedNative<ActionInterval>(cx, record, name);
    double factor = 0;
    if (!action || !wrappingArgument(cx, args, name, 1, &factor)) return false;
    // Zero is let through: only values below it are refused.
    if (factor < 0) {
        jsbRaiseError(cx, "%s : Speed must not be negative", name);
        return false;
    }
    return rebind(cx, args, record, Speed::create(action, static_cast<float>(factor)), "cocos2d::Speed", name);
}

} // namespace

namespace action_natives {

// The object is rooted before the define call, which can allocate and so start a collection.
void defineMethod(JSContext* cx, JSObject* prototype, const char* name, JSNative native, unsigned length) {
    JS::RootedObject object(cx, prototype);
    if (object) JS_DefineFunction(cx, object, name, native, length, functionFlags);
}

// Static functions belong on the class object, which is reached through the prototype's
// "constructor" property; a prototype whose constructor is no object is passed over without an
// error.
void defineStatic(JSContext* cx, JSObject* prototype, const char* name, JSNative native, unsigned length) {
    JS::RootedObject object(cx, prototype);
    JS::RootedValue constructor(cx);
    if (!object || !JS_GetProperty(cx, object, "constructor", &constructor) || !constructor.isObject()) return;
    JS::RootedObject classObject(cx, &constructor.toObject());
    JS_DefineFunction(cx, classObject, name, native, length, staticFunctionFlags);
}

} // namespace action_natives

// The last number of each definition is only what the function's "length" property shows. The
// natives count their arguments themselves: "easing" declares 0 and takes any number. The
// prototypes must be set before this runs, since a null one is silently passed over.
void registerActionCompositionNatives(JSContext* cx) {
    defineStatic(cx, js_cocos2dx_Sequence_prototype, "create", jsb::explained<js_cocos2dx_CCSequence_create>, 0);
    defineStatic(cx, js_cocos2dx_Spawn_prototype, "create", jsb::explained<js_cocos2dx_CCSpawn_create>, 0);
    defineMethod(cx, js_cocos2dx_ActionInterval_prototype, "easing", jsb::explained<js_cocos2dx_ActionInterval_easing>,
                 0);
    defineMethod(cx, js_cocos2dx_ActionInterval_prototype, "repeat", jsb::explained<js_cocos2dx_ActionInterval_repeat>,
                 1);
    defineMethod(cx, js_cocos2dx_ActionInterval_prototype, "repeatForever",
                 jsb::explained<js_cocos2dx_ActionInterval_repeatForever>, 0);
    defineMethod(cx, js_cocos2dx_ActionInterval_prototype, "_speed", jsb::explained<js_cocos2dx_ActionInterval_speed>,
                 1);
}
