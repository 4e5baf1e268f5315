#pragma once

// Wrapper shapes that only the 3D units need, beside the shared family of
// manual/BindingShapes.h: functions whose engine parameters have no script
// conversion (they convert what they can, then always fail), results of
// engine classes that no unit publishes, and the place of a surface normal
// that no script object can be.

#include "BindingShapes.h"

#include <tuple>

namespace jsb {

// ---- kinds of the arguments of an always-failing function ----

// Any value, not looked at.
struct AnyValue {
    static Converted convert(const CallContext&, JS::HandleValue) { return Converted::Ok; }
};

// A value converted by the rule of T and dropped.
template <class T>
struct ConvertedAs {
    static Converted convert(const CallContext& call, JS::HandleValue value) {
        typename ArgumentFor<T>::Stored stored{};
        return ArgumentFor<T>::convert(call, value, stored);
    }
};

// An object looked up as a T (an object without a native stops the call);
// any other value is not looked at.
template <class T>
struct ObjectLookedUpAs {
    static Converted convert(const CallContext& call, JS::HandleValue value) {
        return value.isObject() ? ConvertedAs<T*>::convert(call, value) : Converted::Ok;
    }
};

// A prototype function of Self whose engine member takes a parameter that no
// script value converts to: it checks `this` and the count, converts its
// arguments by their kinds, and then fails with " : Error processing
// arguments" (an object argument without a native fails at once with the
// bare "Invalid Native Object").
template <class Self, class... Kinds>
struct AlwaysFails {
    static constexpr unsigned minArgs = sizeof...(Kinds);

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!thisNative<Self>(cx, args, site)) return false;
        if (argc != minArgs) return reportCount(cx, site, argc, minArgs);
        JS::RootedObject thisObject(cx);
        const CallContext context{cx, thisObjectOf(args, thisObject), site};
        Converted outcome = Converted::Ok;
        unsigned index = 0;
        ((outcome = outcome == Converted::Ok ? Kinds::convert(context, args[index]) : outcome, ++index), ...);
        if (outcome == Converted::Stopped) return false;
        return reportBadArguments(cx, site);
    }
};

// ---- results of classes without a script class ----

// An engine object of a class that no unit publishes: null for none, the
// object's script object when it has one, else undefined.
template <class T>
struct Unpublished {
    T* native;
};

template <class T>
JS::Value resultValue(JSContext* cx, const Unpublished<T>& result) {
    if (!result.native) return JS::NullValue();
    ProxyRecord* record = ensureScriptProxy(cx, result.native);
    return record && record->object ? JS::ObjectValue(*record->object) : JS::UndefinedValue();
}

// The getter `Member` of Self as a function giving an Unpublished result.
template <auto Member, class Self, class... A>
auto unpublished(Self* self, A... arguments) {
    return Unpublished<std::remove_pointer_t<decltype((self->*Member)(arguments...))>>{(self->*Member)(arguments...)};
}

// ---- the place of a surface normal ----

// Where an engine member would store a normal: no script object carries a
// native that may be overwritten with one, so an object with a native fails
// the form (the next form is tried) and one without stops the call.
struct NormalPlace {};

template <>
struct Argument<NormalPlace> {
    using Stored = NormalPlace;
    static Converted convert(const CallContext& call, JS::HandleValue value, NormalPlace&) {
        if (!value.isObject()) return Converted::Failed;
        ProxyRecord* record = jsb_find_proxy_by_object(&value.toObject());
        if (!record || !record->native) return reportMissingNative(call);
        return Converted::Failed;
    }
    static NormalPlace pass(NormalPlace stored) { return stored; }
};

} // namespace jsb
