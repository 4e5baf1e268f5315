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

template <class T, bool (*Check)(void*)>
struct ObjectArgument {
    static bool convert(JSContext* cx, JS::HandleValue value, T*& out, JSObject** object) {
        return objectArgument(cx, value, &out, Check, object);
    }
};
template <>
struct Argument<cpBody*> : ObjectArgument<cpBody, isLiveBody> {};
template <>
struct Argument<cpShape*> : ObjectArgument<cpShape, isLiveShape> {};
template <>
struct Argument<cpConstraint*> : ObjectArgument<cpConstraint, isLiveConstraint> {};
template <>
struct Argument<cpSpace*> : ObjectArgument<cpSpace, isLiveSpace> {};
template <>
struct Argument<cpArbiter*> : ObjectArgument<cpArbiter, isLiveArbiter> {};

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

template <class R>
JS::Value resultOf(JSContext* cx, R value) {
    if constexpr (std::is_same<R, cpFloat>::value) {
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

// Converts every argument of the range (all of them, even after a failure)
// into the stored parameters; the objects behind physics arguments are kept
// for the caller.
template <class Params, size_t First, size_t... I>
bool convertAll(JSContext* cx, const JS::CallArgs& args, Params& stored, JSObject** objects,
                std::index_sequence<I...>) {
    (void)cx; // a function without arguments converts nothing
    bool ok = true;
    ((ok &= Argument<std::tuple_element_t<First + I, Params>>::convert(cx, args[I], std::get<First + I>(stored),
                                                                       &objects[I])),
     ...);
    return ok;
}

// A prototype function: exactly the function's count after `this`, `this`
// an object of the row's class, every argument converted, then the call.
template <auto F>
struct Method {
    using Traits = FunctionTraits<decltype(F)>;
    using Params = typename Traits::Params;
    static constexpr unsigned length = std::tuple_size<Params>::value - 1;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site, const PhysicsClass& cls) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != length) return fail(cx, site, badCount);
        CProxyRecord* record = thisRecord(cx, args, cls, site);
        if (!record) return false;
        Params stored{};
        std::get<0>(stored) = static_cast<std::tuple_element_t<0, Params>>(record->handle);
        JSObject* objects[length + 1] = {};
        if (!convertAll<Params, 1>(cx, args, stored, objects, std::make_index_sequence<length>()))
            return fail(cx, site, badArguments);
        return finish(cx, args, site, stored);
    }

    static bool finish(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site, Params& stored) {
        using R = typename Traits::Result;
        if constexpr (std::is_void<R>::value) {
            std::apply(F, stored);
            args.rval().setUndefined();
        } else if constexpr (std::is_same<R, bool>::value) {
            // A call the adapter may refuse.
            if (!std::apply(F, stored)) return fail(cx, site, chipmunk62::takeRefusal());
            args.rval().setUndefined();
        } else {
            args.rval().set(resultOf(cx, std::apply(F, stored)));
        }
        return true;
    }
};

// A script constructor over an allocating function: the object is made
// before the arguments are converted; it keeps the bodies it was given.
template <auto F>
struct Constructor {
    using Traits = FunctionTraits<decltype(F)>;
    using Params = typename Traits::Params;
    static constexpr unsigned length = std::tuple_size<Params>::value;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site, const PhysicsClass& cls) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (argc != length) return fail(cx, site, badCount);
        JS::RootedObject object(cx, newPhysicsObject(cx, cls));
        if (!object) return false;
        Params stored{};
        JSObject* objects[length + 1] = {};
        if (!convertAll<Params, 0>(cx, args, stored, objects, std::make_index_sequence<length>()))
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

template <class Info, class T>
Info infoOf(T Info::*);

// The getter of one field of a structure that the object owns (a query
// result): `this` must be an object of the class.
template <auto Member, const PhysicsClass& Cls>
struct Field {
    static bool get(JSContext* cx, unsigned argc, JS::Value* vp) {
        const WrapperSite site{Cls.jsClass.name, manualUnit, __LINE__};
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        CProxyRecord* record = thisRecord(cx, args, Cls, site);
        if (!record) return false;
        using Info = decltype(infoOf(Member));
        const auto& value = static_cast<Info*>(record->handle)->*Member;
        if constexpr (std::is_same<std::decay_t<decltype(value)>, cpShape*>::value) {
            args.rval().set(shapeOfQuery(cx, value));
        } else {
            args.rval().set(resultOf(cx, value));
        }
        return true;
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
    JS_FN(scriptName, wrapper, JSB_UNPAREN shape::length, JSPROP_ENUMERATE | JSPROP_PERMANENT),
#define JSB_CP_HANDWRITTEN_SPEC(scriptName, native, length) \
    JS_FN(scriptName, native, length, JSPROP_ENUMERATE | JSPROP_PERMANENT),

#define JSB_CP_PROPERTY_SPEC(scriptName, getter) JS_PSG(scriptName, getter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
#define JSB_CP_NO_PROPERTIES(P)

// One class: its wrappers, its function and property tables and its
// PhysicsClass.
//   FUNCTIONS(F, H): F(name, wrapper, shape) generated rows,
//                    H(name, native, length) hand-written rows.
//   PROPERTIES(P):   P(name, getter) accessor properties.
#define JSB_CP_DEFINE_CLASS(Class, scriptName, parentClass, accepts, release, constructor, FUNCTIONS, PROPERTIES) \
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
