#pragma once

// The shapes of the "cp" wrappers, instantiated with the adapter function a
// row names:
//
//   Method<&chipmunk62::cpBodySetAngVel>     a prototype function on `this`
//   Constructor<&chipmunk62::cpPinJointNew>  a script constructor
//
// Arguments convert by the parameter's type (cpFloat a number with NaN let
// through, int an integer, cpVect a vector, a physics pointer a live object
// of its kind, cpLayers an unsigned 32-bit number, cpGroup and
// cpCollisionType 32-bit tags); results by the result's type (cpBool the
// numbers 0 and 1, a physics pointer its script object or null).

#include "chipmunk/PhysicsClass.h"
#include "chipmunk/PhysicsConversions.h"
#include "FailedCalls.h"
#include "js_manual_conversions.h"

#include <js/Conversions.h>
#include <tuple>
#include <type_traits>

JSB_CP_CLASSES(JSB_CP_DECLARE_CLASS)

namespace jsb::physics {

template <class T>
struct Argument;

template <>
struct Argument<cpFloat> {
    static bool convert(JSContext* cx, JS::HandleValue value, cpFloat& out, JSObject**) {
        if (value.isNumber()) {
            out = value.toNumber();
            return true;
        }
        return JS::ToNumber(cx, value, &out);
    }
};

template <>
struct Argument<int> {
    static bool convert(JSContext* cx, JS::HandleValue value, int& out, JSObject**) {
        int32_t number = 0;
        if (!jsval_to_int32_t(cx, value, &number)) return false;
        out = number;
        return true;
    }
};

template <>
struct Argument<unsigned int> {
    static bool convert(JSContext* cx, JS::HandleValue value, unsigned int& out, JSObject**) {
        return jsval_to_uint32_t(cx, value, &out);
    }
};

template <>
struct Argument<uintptr_t> {
    static bool convert(JSContext* cx, JS::HandleValue value, uintptr_t& out, JSObject**) {
        unsigned int tag = 0;
        if (!jsval_to_unsigned_int(cx, value, &tag)) return false;
        out = tag;
        return true;
    }
};

template <>
struct Argument<cpVect> {
    static bool convert(JSContext* cx, JS::HandleValue value, cpVect& out, JSObject**) {
        return jsval_to_cpVect(cx, value, &out);
    }
};

template <>
struct Argument<cpBB> {
    static bool convert(JSContext* cx, JS::HandleValue value, cpBB& out, JSObject**) {
        return jsval_to_cpBB(cx, value, &out);
    }
};

// Which handles stand for a live object of each physics type.
template <class T>
bool liveAs(void* handle);
#define JSB_CP_LIVE_FAMILY(Type, family) \
    template <>                          \
    inline bool liveAs<Type>(void* handle) { return chipmunk62::isLive(handle, chipmunk62::Family::family); }
#define JSB_CP_LIVE_KIND(Type, kind) \
    template <>                      \
    inline bool liveAs<Type>(void* handle) { return chipmunk62::isLiveKind(handle, chipmunk62::Kind::kind); }
JSB_CP_LIVE_FAMILY(cpBody, Body)
JSB_CP_LIVE_FAMILY(cpShape, Shape)
JSB_CP_LIVE_FAMILY(cpConstraint, Constraint)
JSB_CP_LIVE_FAMILY(cpSpace, Space)
JSB_CP_LIVE_FAMILY(cpArbiter, Arbiter)
JSB_CP_LIVE_KIND(cpCircleShape, CircleShape)
JSB_CP_LIVE_KIND(cpSegmentShape, SegmentShape)
JSB_CP_LIVE_KIND(cpPolyShape, PolyShape)
JSB_CP_LIVE_KIND(cpPinJoint, PinJoint)
JSB_CP_LIVE_KIND(cpSlideJoint, SlideJoint)
JSB_CP_LIVE_KIND(cpPivotJoint, PivotJoint)
JSB_CP_LIVE_KIND(cpGrooveJoint, GrooveJoint)
JSB_CP_LIVE_KIND(cpDampedSpring, DampedSpring)
JSB_CP_LIVE_KIND(cpDampedRotarySpring, DampedRotarySpring)
JSB_CP_LIVE_KIND(cpRotaryLimitJoint, RotaryLimitJoint)
JSB_CP_LIVE_KIND(cpRatchetJoint, RatchetJoint)
JSB_CP_LIVE_KIND(cpGearJoint, GearJoint)
JSB_CP_LIVE_KIND(cpSimpleMotor, SimpleMotor)

// A physics object argument of a class method: an object with a record
// whose handle is a live object of the type.
template <class T>
struct Argument<T*> {
    static bool convert(JSContext* cx, JS::HandleValue value, T*& out, JSObject** object) {
        return objectArgument(cx, value, &out, liveAs<T>, object);
    }
};

// How the free functions on "cp" take and give physics objects: as handles.
struct Handles {};
struct Objects {};

template <class Mode, class T>
struct ArgumentIn : Argument<T> {};
template <class T>
struct ArgumentIn<Handles, T*> {
    static bool convert(JSContext* cx, JS::HandleValue value, T*& out, JSObject**) {
        void* handle = nullptr;
        if (!jsval_to_c_handle(cx, value, &handle) || !liveAs<T>(handle)) return false;
        out = static_cast<T*>(handle);
        return true;
    }
};

// The class whose objects a physics pointer result becomes.
template <class T>
const PhysicsClass& resultClass();
template <>
inline const PhysicsClass& resultClass<cpBody>() { return JSB_cpBody_class; }
template <>
inline const PhysicsClass& resultClass<cpShape>() { return JSB_cpShape_class; }
template <>
inline const PhysicsClass& resultClass<cpConstraint>() { return JSB_cpConstraint_class; }
template <>
inline const PhysicsClass& resultClass<cpSpace>() { return JSB_cpSpace_class; }
template <>
inline const PhysicsClass& resultClass<cpArbiter>() { return JSB_cpArbiter_class; }

// The space of a method's `this`, reported as "Invalid jsthis object".
inline cpSpace* thisSpace(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site) {
    CProxyRecord* record = thisRecord(cx, args, JSB_cpSpace_class, site);
    return record ? static_cast<cpSpace*>(record->handle) : nullptr;
}

// The script function that a query or an iteration calls for each item.
struct ScriptVisit {
    JSContext* cx;
    JS::HandleValue function;
};

template <class R, class Mode = Objects>
JS::Value resultOf(JSContext* cx, R value) {
    if constexpr (std::is_pointer<R>::value && std::is_same<Mode, Handles>::value) {
        return jsval_from_c_handle(cx, value);
    } else if constexpr (std::is_same<R, cpFloat>::value) {
        return JS::CanonicalizedDoubleValue(value);
    } else if constexpr (std::is_same<R, cpBool>::value) {
        return JS::Int32Value(value ? 1 : 0);
    } else if constexpr (std::is_same<R, int>::value) {
        return JS::Int32Value(value);
    } else if constexpr (std::is_same<R, unsigned int>::value || std::is_same<R, uintptr_t>::value) {
        return jsval_from_uint32_t(cx, static_cast<uint32_t>(value));
    } else if constexpr (std::is_same<R, cpVect>::value) {
        return jsval_from_cpVect(cx, value);
    } else if constexpr (std::is_same<R, cpBB>::value) {
        return jsval_from_cpBB(cx, value);
    } else {
        using Class = std::remove_pointer_t<R>;
        return physicsObjectValue(cx, value, resultClass<Class>());
    }
}

template <class F>
struct FunctionTraits;
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<std::remove_cv_t<std::remove_reference_t<A>>...>;
};

// Converts every argument of the range (all of them, even after a failure,
// up to one whose conversion threw) into the stored parameters; the objects
// behind physics arguments are kept for the caller.
template <class Mode, class Params, size_t First, size_t... I>
bool convertAll(JSContext* cx, const JS::CallArgs& args, Params& stored, JSObject** objects,
                std::index_sequence<I...>) {
    (void)cx; // a function without arguments converts nothing
    bool ok = true;
    ((ok = !JS_IsExceptionPending(cx) &&
           ArgumentIn<Mode, std::tuple_element_t<First + I, Params>>::convert(cx, args[I], std::get<First + I>(stored),
                                                                             &objects[I]) &&
           ok),
     ...);
    return ok;
}

// Whether a function's parameters begin with two bodies.
template <class Params>
struct BeginsWithTwoBodies : std::false_type {};
template <class... Rest>
struct BeginsWithTwoBodies<std::tuple<cpBody*, cpBody*, Rest...>> : std::true_type {};

// A joint's two bodies must differ: a joint that would join a body to
// itself fails as its arguments do, before the adapter (which refuses it
// too) is asked. Other functions take any arguments that converted.
template <auto F, class Params>
bool jointBodiesDiffer(const Params& stored) {
    using R = typename FunctionTraits<decltype(F)>::Result;
    if constexpr (std::is_same<R, cpConstraint*>::value && BeginsWithTwoBodies<Params>::value) {
        return chipmunk62::joinsTwoBodies(std::get<0>(stored), std::get<1>(stored));
    } else {
        (void)stored;
        return true;
    }
}

// Calls the adapter function with the converted arguments and gives its
// result; a call the adapter refused is reported with its reason.
template <auto F, class Mode, class Params>
bool callAndGive(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site, Params& stored) {
    using R = typename FunctionTraits<decltype(F)>::Result;
    if constexpr (std::is_void<R>::value) {
        std::apply(F, stored);
        args.rval().setUndefined();
    } else if constexpr (std::is_same<R, bool>::value) {
        // A call the adapter may refuse, with no result of its own.
        std::apply(F, stored);
        args.rval().setUndefined();
    } else {
        R result = std::apply(F, stored);
        if (const char* refusal = chipmunk62::takeRefusal()) return fail(cx, site, refusal);
        args.rval().set(resultOf<R, Mode>(cx, result));
        return true;
    }
    if (const char* refusal = chipmunk62::takeRefusal()) return fail(cx, site, refusal);
    return true;
}

// A prototype function: exactly the function's count after `this`, `this`
// an object of the row's class, every argument converted, then the call.
template <auto F>
struct Method {
    using Params = typename FunctionTraits<decltype(F)>::Params;
    static constexpr unsigned length = std::tuple_size<Params>::value - 1;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site, const PhysicsClass& cls) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != length) return fail(cx, site, badCount);
        CProxyRecord* record = thisRecord(cx, args, cls, site);
        if (!record) return false;
        Params stored{};
        std::get<0>(stored) = static_cast<std::tuple_element_t<0, Params>>(record->handle);
        JSObject* objects[length + 1] = {};
        if (!convertAll<Objects, Params, 1>(cx, args, stored, objects, std::make_index_sequence<length>()))
            return fail(cx, site, badArguments);
        return callAndGive<F, Objects>(cx, args, site, stored);
    }
};

// A free function on "cp": physics objects as handles, no `this`.
template <auto F>
struct Function {
    using Params = typename FunctionTraits<decltype(F)>::Params;
    static constexpr unsigned length = std::tuple_size<Params>::value;

    static bool accepts(unsigned argc) { return argc == length; }

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != length) return fail(cx, site, badCount);
        return convertAndCall(cx, args, site);
    }

    static bool convertAndCall(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site) {
        Params stored{};
        JSObject* objects[length + 1] = {};
        if (!convertAll<Handles, Params, 0>(cx, args, stored, objects, std::make_index_sequence<length>()) ||
            !jointBodiesDiffer<F>(stored))
            return fail(cx, site, badArguments);
        return callAndGive<F, Handles>(cx, args, site, stored);
    }
};

// A free function with two accepted counts, the first the declared length.
template <class First, class Second>
struct FunctionPair {
    static constexpr unsigned length = First::length;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (First::accepts(argc)) return First::convertAndCall(cx, args, site);
        if (Second::accepts(argc)) return Second::convertAndCall(cx, args, site);
        return fail(cx, site, badCount);
    }
};

// A script constructor over an allocating function: the object is made
// before the arguments are converted; it keeps the bodies it was given.
template <auto F>
struct Constructor {
    using Traits = FunctionTraits<decltype(F)>;
    using Params = typename Traits::Params;
    static constexpr unsigned length = std::tuple_size<Params>::value;

    static bool accepts(unsigned argc) { return argc == length; }

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site, const PhysicsClass& cls) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != length) return fail(cx, site, badCount);
        return construct(cx, args, site, cls);
    }

    static bool construct(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site, const PhysicsClass& cls) {
        JS::RootedObject object(cx, newPhysicsObject(cx, cls));
        if (!object) return false;
        Params stored{};
        JSObject* objects[length + 1] = {};
        if (!convertAll<Objects, Params, 0>(cx, args, stored, objects, std::make_index_sequence<length>()) ||
            !jointBodiesDiffer<F>(stored))
            return fail(cx, site, badArguments);
        void* handle = std::apply(F, stored);
        if (!handle) return fail(cx, site, chipmunk62::takeRefusal());
        adoptHandle(object, handle, 0);
        // The conversions may have run scripts (and the collector): the
        // objects are read again from the arguments.
        uint32_t slot = keptSlotA;
        for (unsigned i = 0; i < length && slot <= keptSlotB; ++i) {
            if (objects[i]) JS::SetReservedSlot(object, slot++, args[i]);
        }
        args.rval().setObject(*object);
        return true;
    }
};

// A query's shape: a new generic Shape object on every read, not registered
// and owning nothing; null once the shape is gone.
inline JS::Value shapeOfQuery(JSContext* cx, cpShape* shape) {
    if (!isLiveShape(shape)) return JS::NullValue();
    JSObject* object = newPhysicsObject(cx, JSB_cpShape_class);
    if (object) jsb_attach_c_proxy(object, shape, 1);
    return JS::ObjectOrNullValue(object);
}

// Accessor results: converted by kind, or the structure's registered object
// (the read fails without a message when there is none).
struct Registered {};

// A read-only accessor property over an adapter getter of `this`.
template <auto Getter, const PhysicsClass& Cls, class Mode = Objects>
struct Accessor {
    static bool get(JSContext* cx, unsigned argc, JS::Value* vp) {
        const WrapperSite site{Cls.jsClass.name, autoClassesUnit, __LINE__};
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        CProxyRecord* record = thisRecord(cx, args, Cls, site);
        if (!record) return false;
        using Params = typename FunctionTraits<decltype(Getter)>::Params;
        const auto value = Getter(static_cast<std::tuple_element_t<0, Params>>(record->handle));
        if constexpr (std::is_same<Mode, Registered>::value) {
            JSObject* object = jsb_object_from_c_handle(value);
            if (!object) return false;
            args.rval().setObject(*object);
        } else {
            args.rval().set(resultOf(cx, value));
        }
        return true;
    }
};

template <class Info, class T>
Info infoOf(T Info::*);

// A field of a structure that the object holds (a query result, a plane):
// read by kind; an assignment converts by kind and stores only what
// converted (a shape must be live).
template <auto Member, const PhysicsClass& Cls>
struct Field {
    using Info = decltype(infoOf(Member));

    static Info* info(JSContext* cx, const JS::CallArgs& args) {
        const WrapperSite site{Cls.jsClass.name, autoClassesUnit, __LINE__};
        CProxyRecord* record = thisRecord(cx, args, Cls, site);
        return record ? static_cast<Info*>(record->handle) : nullptr;
    }

    static bool get(JSContext* cx, unsigned argc, JS::Value* vp) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        Info* record = info(cx, args);
        if (!record) return false;
        const auto& value = record->*Member;
        if constexpr (std::is_same<std::decay_t<decltype(value)>, cpShape*>::value) {
            args.rval().set(shapeOfQuery(cx, value));
        } else {
            args.rval().set(resultOf(cx, value));
        }
        return true;
    }

    static bool set(JSContext* cx, unsigned argc, JS::Value* vp) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        Info* record = info(cx, args);
        if (!record) return false;
        auto value = record->*Member;
        JSObject* object = nullptr;
        if (Argument<std::decay_t<decltype(value)>>::convert(cx, args.get(0), value, &object)) record->*Member = value;
        args.rval().setUndefined();
        return !JS_IsExceptionPending(cx);
    }
};

// One side of a shape's cached box, read and written.
template <cpFloat cpBB::*Side>
struct BoxSide {
    static cpShape* shape(JSContext* cx, const JS::CallArgs& args) {
        const WrapperSite site{"JSB_cpShape_bb", autoClassesUnit, __LINE__};
        CProxyRecord* record = thisRecord(cx, args, JSB_cpShape_class, site);
        return record ? static_cast<cpShape*>(record->handle) : nullptr;
    }

    static bool get(JSContext* cx, unsigned argc, JS::Value* vp) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        cpShape* target = shape(cx, args);
        if (!target) return false;
        args.rval().set(JS::CanonicalizedDoubleValue(chipmunk62::cpShapeGetBB(target).*Side));
        return true;
    }

    static bool set(JSContext* cx, unsigned argc, JS::Value* vp) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        cpShape* target = shape(cx, args);
        if (!target) return false;
        cpFloat value = 0;
        if (Argument<cpFloat>::convert(cx, args.get(0), value, nullptr)) {
            cpBB box = chipmunk62::cpShapeGetBB(target);
            box.*Side = value;
            chipmunk62::cpShapeSetBB(target, box);
        }
        args.rval().setUndefined();
        return !JS_IsExceptionPending(cx);
    }
};

// A query result object of the class, owning a copy of the record.
template <class Info>
JS::Value infoObject(JSContext* cx, const PhysicsClass& cls, const Info& info) {
    JS::RootedObject object(cx, newPhysicsObject(cx, cls));
    if (!object) return JS::NullValue();
    adoptHandle(object, new Info(info), 0);
    return JS::ObjectValue(*object);
}

// A script constructor with two accepted counts.
template <class First, class Second>
struct ConstructorPair {
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site, const PhysicsClass& cls) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (First::accepts(argc)) return First::construct(cx, args, site, cls);
        if (Second::accepts(argc)) return Second::construct(cx, args, site, cls);
        return fail(cx, site, badCount);
    }
};

} // namespace jsb::physics

// A generated row of a class table: the wrapper under its name.
#define JSB_CP_WRAPPER(scriptName, wrapper, shape)                                              \
    bool wrapper(JSContext* cx, unsigned argc, JS::Value* vp) {                                 \
        static constexpr jsb::WrapperSite site{#wrapper, jsb::physics::autoClassesUnit, __LINE__}; \
        return JSB_UNPAREN shape::call(cx, argc, vp, site, thisClass);                           \
    }
#define JSB_CP_NO_WRAPPER(scriptName, native, length)

#define JSB_CP_GENERATED_SPEC(scriptName, wrapper, shape) \
    JS_FN(scriptName, jsb::explained<wrapper>, (JSB_UNPAREN shape::length), JSPROP_ENUMERATE | JSPROP_PERMANENT),
#define JSB_CP_HANDWRITTEN_SPEC(scriptName, native, length) \
    JS_FN(scriptName, jsb::explained<native>, length, JSPROP_ENUMERATE | JSPROP_PERMANENT),

#define JSB_CP_PROPERTY_SPEC(scriptName, getter, setter)                                                   \
    JSPropertySpec::nativeAccessors(scriptName, JSPROP_ENUMERATE | JSPROP_PERMANENT, JSB_UNPAREN getter, nullptr, \
                                    JSB_UNPAREN setter, nullptr),
#define JSB_CP_NO_PROPERTIES(P)
#define JSB_CP_NO_ROWS(F, H)

// One class: its wrappers, its function and property tables and its
// PhysicsClass.
//   FUNCTIONS(F, H): F(name, wrapper, shape) generated rows,
//                    H(name, native, length) hand-written rows.
//   PROPERTIES(P):   P(name, getter, setter) accessor properties (setter may be
//                    nullptr).
#define JSB_CP_DEFINE_CLASS(Class, scriptName, parentClass, accepts, release, constructor, FUNCTIONS, PROPERTIES) \
    JSB_CP_DEFINE_TRACED_CLASS(Class, scriptName, parentClass, accepts, release, nullptr, constructor, FUNCTIONS,  \
                               PROPERTIES)

// A class whose owning objects trace what the bindings keep for their
// structure (PhysicsClass::trace).
#define JSB_CP_DEFINE_TRACED_CLASS(Class, scriptName, parentClass, accepts, release, trace, constructor, FUNCTIONS, \
                                   PROPERTIES)                                                                      \
    extern const jsb::physics::PhysicsClass JSB_cp##Class##_class;                                             \
    namespace JSB_cp##Class##_rows {                                                                             \
    [[maybe_unused]] const jsb::physics::PhysicsClass& thisClass = JSB_cp##Class##_class;                        \
    FUNCTIONS(JSB_CP_WRAPPER, JSB_CP_NO_WRAPPER)                                                                 \
    using namespace jsb::physics;                                                                                \
    const JSFunctionSpec functions[] = {FUNCTIONS(JSB_CP_GENERATED_SPEC, JSB_CP_HANDWRITTEN_SPEC) JS_FS_END};     \
    const JSPropertySpec properties[] = {PROPERTIES(JSB_CP_PROPERTY_SPEC) JS_PS_END};                            \
    }                                                                                                            \
    jsb::PrototypeSlot JSB_cp##Class##_prototype;                                                                \
    const jsb::physics::PhysicsClass JSB_cp##Class##_class = {                                                   \
        {scriptName, jsb::physics::physicsClassFlags, &jsb::physics::physicsClassOps},                          \
        parentClass,                                                                                             \
        accepts,                                                                                                 \
        release,                                                                                                 \
        trace,                                                                                                   \
        constructor,                                                                                             \
        JSB_cp##Class##_rows::functions,                                                                         \
        JSB_cp##Class##_rows::properties,                                                                        \
        &JSB_cp##Class##_prototype};                                                                             \
    const JSClass* const JSB_cp##Class##_jsClass = &JSB_cp##Class##_class.jsClass;

// The constructor of a class whose objects scripts never make.
#define JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Class)                                                           \
    bool JSB_cp##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {                        \
        static constexpr jsb::WrapperSite site{"JSB_cp" #Class "_constructor", jsb::physics::autoClassesUnit, \
                                               __LINE__};                                                  \
        return jsb::physics::fail(cx, site, argc ? jsb::physics::badCount : "No constructor");              \
    }

// The script constructor of a generated constructor row.
#define JSB_CP_DEFINE_CONSTRUCTOR(Class, shape)                                                             \
    extern const jsb::physics::PhysicsClass JSB_cp##Class##_class;                                       \
    bool JSB_cp##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {                        \
        static constexpr jsb::WrapperSite site{"JSB_cp" #Class "_constructor", jsb::physics::autoClassesUnit, \
                                               __LINE__};                                                  \
        return JSB_UNPAREN shape::call(cx, argc, vp, site, JSB_cp##Class##_class);                          \
    }
