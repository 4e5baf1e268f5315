#pragma once

// The shapes of the wrappers of "PhysicsSprite" and "PhysicsDebugNode" in
// "cc": engine objects tied through the proxy tables that report like the
// physics bindings, with bare messages. "Invalid Native Object" and "wrong
// number of arguments: %d, was expecting %d" are raised alone; "Invalid
// number of arguments" and "Error processing arguments" in the binding form.
//
//   NodeMethod<&C::m, Count, Failure>  a prototype function on the engine
//                                      object of `this` (checked first)
//   NodeStatic<&f, Count, Failure>     a function of the class object
//   ByCount<A, B, Usage>               the shape whose count the call has;
//                                      any other count fails, saying Usage
//
// Count says which argument counts a call may have, and is the declared
// length: AnyCount (arguments read as given, a missing one undefined; the
// length is the member's parameter count), ExactCount<N> ("Invalid number of
// arguments"), StrictCount<N> ("wrong number of arguments: %d, was expecting
// %d"). Failure says how a conversion that failed ends the call: Silently
// (without a message of its own; an error a converter raised stands) or
// Reported ("Error processing arguments").

#include "BindingShapes.h"
#include "chipmunk/PhysicsClass.h"
#include "JSStringHolder.h"

#include <js/Conversions.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace jsb::physics {

// "Invalid Native Object", raised alone.
inline bool raiseInvalidNative(JSContext* cx) {
    jsbRaiseError(cx, "Invalid Native Object");
    return false;
}

struct AnyCount {
    template <unsigned Params>
    static constexpr unsigned length = Params;
    static bool check(JSContext*, const WrapperSite&, unsigned) { return true; }
};

template <unsigned N>
struct ExactCount {
    template <unsigned>
    static constexpr unsigned length = N;
    static bool check(JSContext* cx, const WrapperSite& site, unsigned argc) {
        return argc == N || fail(cx, site, badCount);
    }
};

template <unsigned N>
struct StrictCount {
    template <unsigned>
    static constexpr unsigned length = N;
    static bool check(JSContext* cx, const WrapperSite&, unsigned argc) {
        if (argc == N) return true;
        jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", argc, N);
        return false;
    }
};

struct Silently {
    static bool report(JSContext*, const WrapperSite&) { return false; }
};

struct Reported {
    static bool report(JSContext* cx, const WrapperSite& site) { return fail(cx, site, badArguments); }
};

// An engine object argument of the class T, held for the call; none (or a
// native of another class) raises "Invalid Native Object" and stops the call.
template <class T>
struct TiedNative {
    cocos2d::RefPtr<T> native;
};

// Any value's string form (through the language's string conversion); a
// conversion that threw leaves its exception as the call's error.
struct StringForm {
    std::string text;
};

} // namespace jsb::physics

namespace jsb {

template <class T>
struct Argument<physics::TiedNative<T>> {
    using Stored = physics::TiedNative<T>;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        T* native = value.isObject() ? nativeOfValue<T>(value) : nullptr;
        if (!native) {
            physics::raiseInvalidNative(call.cx);
            return Converted::Stopped;
        }
        out.native = native;
        return Converted::Ok;
    }
    static const Stored& pass(const Stored& stored) { return stored; }
};

template <>
struct Argument<physics::StringForm> {
    using Stored = physics::StringForm;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        JSString* string = value.isString() ? value.toString() : JS::ToString(call.cx, value);
        if (!string) return Converted::Failed;
        out.text = JSStringHolder(string, call.cx).utf8();
        return Converted::Ok;
    }
    static const Stored& pass(const Stored& stored) { return stored; }
};

} // namespace jsb

namespace jsb::physics {

// Converts every parameter from the call's arguments (a missing one is
// undefined), all of them until one stops the call, then calls the member
// with `self` (null for a function of the class object) and gives its result.
template <auto F, bool IsStatic, class Failure>
struct NodeCall {
    using Traits = MemberTraits<decltype(F)>;
    using Params = std::conditional_t<IsStatic, typename Traits::StaticParams, typename Traits::Params>;
    using Stored = typename Storage<Params>::type;
    static constexpr unsigned count = std::tuple_size<Params>::value;

    static bool run(JSContext* cx, const JS::CallArgs& args, typename Traits::Self* self, const WrapperSite& site) {
        JS::RootedObject thisObject(cx);
        const CallContext call{cx, jsb::thisObjectOf(args, thisObject), site};
        Stored stored{};
        Converted outcome = Converted::Ok;
        convertEach(call, args, stored, outcome, std::make_index_sequence<count>());
        if (outcome == Converted::Stopped) return false;
        if (outcome == Converted::Failed) return Failure::report(cx, site);
        invoke(cx, self, stored, args, std::make_index_sequence<count>());
        return !JS_IsExceptionPending(cx);
    }

private:
    template <size_t... I>
    static void convertEach(const CallContext& call, const JS::CallArgs& args, Stored& stored, Converted& outcome,
                            std::index_sequence<I...>) {
        (void)call; // a member without parameters converts nothing
        (convertOne<I>(call, args, stored, outcome), ...);
    }

    template <size_t I>
    static void convertOne(const CallContext& call, const JS::CallArgs& args, Stored& stored, Converted& outcome) {
        if (outcome == Converted::Stopped) return;
        using Rule = ArgumentFor<std::tuple_element_t<I, Params>>;
        const Converted result = Rule::convert(call, args.get(I), std::get<I>(stored));
        if (result != Converted::Ok) outcome = result;
    }

    template <size_t... I>
    static void invoke(JSContext* cx, typename Traits::Self* self, Stored& stored, const JS::CallArgs& args,
                       std::index_sequence<I...>) {
        auto call = [&]() -> decltype(auto) {
            if constexpr (IsStatic) {
                return std::invoke(F, ArgumentFor<std::tuple_element_t<I, Params>>::pass(std::get<I>(stored))...);
            } else {
                return std::invoke(F, self,
                                   ArgumentFor<std::tuple_element_t<I, Params>>::pass(std::get<I>(stored))...);
            }
        };
        if constexpr (std::is_void<typename Traits::Result>::value) {
            call();
            args.rval().setUndefined();
        } else {
            args.rval().set(resultValue(cx, call()));
        }
    }
};

// The engine object behind `this` when it is a T; otherwise "Invalid
// Native Object" and null.
template <class T>
T* nodeOfThis(JSContext* cx, const JS::CallArgs& args) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    T* native = record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
    if (!native) raiseInvalidNative(cx);
    return native;
}

// Each shape's minArgs is its declared length, as the function tables read it.
template <auto F, class Count, class Failure>
struct NodeMethod {
    using Call = NodeCall<F, false, Failure>;
    static constexpr unsigned minArgs = Count::template length<Call::count>;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        using Self = typename Call::Traits::Self;
        cocos2d::RefPtr<Self> self(nodeOfThis<Self>(cx, args));
        if (!self || !Count::check(cx, site, argc)) return false;
        return Call::run(cx, args, self.get(), site);
    }
};

template <auto F, class Count, class Failure>
struct NodeStatic {
    using Call = NodeCall<F, true, Failure>;
    static constexpr unsigned minArgs = Count::template length<Call::count>;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!Count::check(cx, site, argc)) return false;
        return Call::run(cx, args, nullptr, site);
    }
};

template <class First, class Second, const char* Usage>
struct ByCount {
    static constexpr unsigned minArgs = std::max(First::minArgs, Second::minArgs);

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        if (argc == First::minArgs) return First::call(cx, argc, vp, site);
        if (argc == Second::minArgs) return Second::call(cx, argc, vp, site);
        jsbReportError(cx, site.unit, site.line, site.name, "%s; %u given", Usage, argc);
        return false;
    }
};

} // namespace jsb::physics
