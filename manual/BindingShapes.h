#pragma once

// The shapes of the generated wrappers. Every script function of the
// generated units is one of them, instantiated with the engine member it
// calls:
//
//   Method<&C::m>                 a prototype function with one signature
//   Method<&C::m, d1, d2>         ... whose trailing parameters default to d1, d2
//   Overloaded<Candidate<...>...> a prototype function trying signatures in order
//   Static<&C::f>                 a function of the class object
//   StaticOverloaded<Candidate<...>...>
//   Constructor<T, rootName>      the class's script constructor
//   CtorMethod<T, rootName>       the prototype method "ctor"
//
// A member is an engine member pointer, or a plain function whose first
// parameter is the object (for the few calls that are not one member call).
// Defaults are references to constants with static storage.

#include "BindingArguments.h"
#include "BindingResults.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

// One of several members of the same name, by its signature:
// JSB_MEMBER(Node, addChild, void(Node*, int)); a const member is spelt with
// its qualifier, JSB_MEMBER(Node, getParent, const Node*() const).
#define JSB_MEMBER(Class, member, ...) static_cast<jsb::MemberOf<Class, __VA_ARGS__>>(&Class::member)
// One of several static members of the same name:
// JSB_STATIC_MEMBER(MoveBy, create, MoveBy*(float, const Vec2&)).
#define JSB_STATIC_MEMBER(Class, member, ...) static_cast<jsb::FunctionOf<__VA_ARGS__>>(&Class::member)

namespace jsb {

template <class C, class F>
using MemberOf = F C::*;
template <class F>
using FunctionOf = F*;

// Default values that members declare, for the defaults of the shapes.
namespace defaults {
constexpr bool yes = true;
constexpr bool no = false;
constexpr int zero = 0;
constexpr float zeroFloat = 0.0f;
constexpr float oneFloat = 1.0f;
constexpr char emptyText[] = "";
} // namespace defaults

// ---- reports shared by every shape ----

// name + " : Invalid Native Object", with the log lines.
bool reportInvalidThis(JSContext* cx, const WrapperSite& site);
// name + " : Error processing arguments", with the log lines.
bool reportBadArguments(JSContext* cx, const WrapperSite& site);
// name + " : wrong number of arguments: %d, was expecting %d", raised only.
bool reportCount(JSContext* cx, const WrapperSite& site, unsigned given, unsigned expected);
// name + " : wrong number of arguments", raised only.
bool reportNoSignature(JSContext* cx, const WrapperSite& site);

// ---- what a member looks like ----

template <class F>
struct MemberTraits;

template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...)> {
    using Result = R;
    using Self = C;
    using Params = std::tuple<A...>;
    using StaticParams = Params;
};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) const> : MemberTraits<R (C::*)(A...)> {};

// A plain function: as a method its first parameter is the object; as a
// static function it has none.
template <class R, class S, class... A>
struct MemberTraits<R (*)(S, A...)> {
    using Result = R;
    using Self = std::remove_pointer_t<std::remove_reference_t<S>>; // the object, for a method
    using Params = std::tuple<A...>;
    using StaticParams = std::tuple<S, A...>;
};
template <class R>
struct MemberTraits<R (*)()> {
    using Result = R;
    using Self = void;
    using Params = std::tuple<>;
    using StaticParams = std::tuple<>;
};

template <class Tuple>
struct Storage;
template <class... P>
struct Storage<std::tuple<P...>> {
    using type = std::tuple<typename ArgumentFor<P>::Stored...>;
};

// One signature: its member, its parameters, its defaults. IsStatic says
// whether the member is called with an object.
template <bool IsStatic, auto F, const auto&... Defaults>
struct Signature {
    using Traits = MemberTraits<decltype(F)>;
    using Self = typename Traits::Self;
    using Params = std::conditional_t<IsStatic, typename Traits::StaticParams, typename Traits::Params>;
    using Stored = typename Storage<Params>::type;
    static constexpr unsigned maxArgs = std::tuple_size<Params>::value;
    static constexpr unsigned minArgs = maxArgs - sizeof...(Defaults);

    static bool accepts(unsigned count) { return count >= minArgs && count <= maxArgs; }

    // Converts the given arguments and fills the rest from the defaults.
    // Collecting converts every argument and reports the combined outcome
    // (one signature); otherwise the first failure ends the attempt (overloads).
    // A conversion that threw ends it in either case: no script runs with
    // its exception pending.
    static Converted convert(const CallContext& call, const JS::CallArgs& args, Stored& stored, bool collecting) {
        Converted outcome = Converted::Ok;
        convertEach(call, args, stored, collecting, outcome, std::make_index_sequence<maxArgs>());
        return outcome;
    }

    static bool invoke(JSContext* cx, Self* self, Stored& stored, const JS::CallArgs& args) {
        return invokeWith(cx, self, stored, args, std::make_index_sequence<maxArgs>());
    }

private:
    template <size_t I>
    static void convertOne(const CallContext& call, const JS::CallArgs& args, Stored& stored, bool collecting,
                           Converted& outcome) {
        if (outcome == Converted::Stopped) return;
        if (outcome == Converted::Failed && (!collecting || JS_IsExceptionPending(call.cx))) return;
        using Rule = ArgumentFor<std::tuple_element_t<I, Params>>;
        if constexpr (I >= minArgs) {
            if (I >= args.length()) {
                std::get<I>(stored) = std::get<I - minArgs>(std::forward_as_tuple(Defaults...));
                return;
            }
        }
        const Converted result = Rule::convert(call, args[I], std::get<I>(stored));
        if (result != Converted::Ok) outcome = result;
    }

    template <size_t... I>
    static void convertEach(const CallContext& call, const JS::CallArgs& args, Stored& stored, bool collecting,
                            Converted& outcome, std::index_sequence<I...>) {
        (void)collecting; // a member without parameters converts nothing
        (convertOne<I>(call, args, stored, collecting, outcome), ...);
    }

    template <size_t... I>
    static bool invokeWith(JSContext* cx, Self* self, Stored& stored, const JS::CallArgs& args,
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
        // A script function that the member reached (an override called by
        // the engine) may have thrown: the error goes on to the caller.
        return !JS_IsExceptionPending(cx);
    }
};

// A record's native as a Self: an engine object by its dynamic class, any
// other native only through an object of Self's own script class.
template <class Self>
Self* nativeOfRecord(JSObject* object, const ProxyRecord& record) {
    if constexpr (std::is_base_of<cocos2d::Ref, Self>::value) {
        return record.ref ? dynamic_cast<Self*>(record.ref) : nullptr;
    } else {
        const ClassRecord* cls = findClassRecord(typeNameOf<Self>());
        return cls && JS::GetClass(object) == cls->jsClass ? static_cast<Self*>(record.native) : nullptr;
    }
}

// The object behind `this`, checked to be of the member's class.
template <class Self>
Self* thisNative(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    if (!record || !record->native) {
        reportInvalidThis(cx, site);
        return nullptr;
    }
    Self* self = nativeOfRecord<Self>(&args.thisv().toObject(), *record);
    if (!self) reportBadArguments(cx, site);
    return self;
}

inline JS::HandleObject thisObjectOf(const JS::CallArgs& args, JS::RootedObject& holder) {
    holder = args.thisv().isObject() ? &args.thisv().toObject() : nullptr;
    return holder;
}

// Holds the engine object behind `this` for the whole call: an argument's
// conversion may run script that drops every other holder.
template <class Self>
auto holdForCall(Self* self) {
    if constexpr (std::is_base_of<cocos2d::Ref, Self>::value) {
        return cocos2d::RefPtr<Self>(self);
    } else {
        return self;
    }
}

// One signature's call: every argument converted (failures collected), then
// the member called, or " : Error processing arguments".
template <class Sig>
bool convertAndInvoke(JSContext* cx, const JS::CallArgs& args, typename Sig::Self* self, const WrapperSite& site) {
    JS::RootedObject thisObject(cx);
    const CallContext context{cx, thisObjectOf(args, thisObject), site};
    typename Sig::Stored stored{};
    const Converted converted = Sig::convert(context, args, stored, true);
    if (converted == Converted::Stopped) return false;
    if (converted == Converted::Failed) return reportBadArguments(cx, site);
    return Sig::invoke(cx, self, stored, args);
}

// A prototype function with one signature (and perhaps defaults).
template <auto F, const auto&... Defaults>
struct Method {
    using Sig = Signature<false, F, Defaults...>;
    static constexpr unsigned minArgs = Sig::minArgs;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        auto* self = thisNative<typename Sig::Self>(cx, args, site);
        if (!self) return false;
        [[maybe_unused]] const auto held = holdForCall(self);
        if (!Sig::accepts(argc)) return reportCount(cx, site, argc, Sig::minArgs);
        return convertAndInvoke<Sig>(cx, args, self, site);
    }
};

// One signature among several of an overloaded function.
template <auto F, const auto&... Defaults>
struct Candidate {
    template <bool IsStatic>
    using As = Signature<IsStatic, F, Defaults...>;
};

// Tries the candidates in order; the first whose arguments all convert is
// called. A candidate whose conversion leaves an exception pending (a
// script's getter or valueOf threw, or a converter raised its own error)
// ends the call with it: no later candidate is tried. A call that none
// accepts ends in "wrong number of arguments".
template <bool IsStatic, class... Candidates>
struct CandidateList {
    static constexpr unsigned minArgs = std::min({Candidates::template As<IsStatic>::minArgs...});

    template <class Self>
    static bool call(JSContext* cx, const JS::CallArgs& args, Self* self, const WrapperSite& site) {
        JS::RootedObject thisObject(cx);
        const CallContext context{cx, thisObjectOf(args, thisObject), site};
        Converted stopped = Converted::Failed;
        bool taken = false;
        bool result = false;
        (tryOne<typename Candidates::template As<IsStatic>>(context, args, self, taken, result, stopped), ...);
        if (taken) return result;
        if (stopped == Converted::Stopped) return false;
        return reportNoSignature(cx, site);
    }

private:
    template <class Sig, class Self>
    static void tryOne(const CallContext& call, const JS::CallArgs& args, Self* self, bool& taken, bool& result,
                       Converted& stopped) {
        if (taken || stopped == Converted::Stopped || !Sig::accepts(args.length())) return;
        typename Sig::Stored stored{};
        const Converted converted = Sig::convert(call, args, stored, false);
        if (converted == Converted::Stopped || JS_IsExceptionPending(call.cx)) {
            stopped = Converted::Stopped;
            return;
        }
        if (converted != Converted::Ok) return;
        taken = true;
        if constexpr (IsStatic) {
            result = Sig::invoke(call.cx, nullptr, stored, args);
        } else {
            auto* target = dynamic_cast<typename Sig::Self*>(self);
            result = target ? Sig::invoke(call.cx, target, stored, args) : reportBadArguments(call.cx, call.site);
        }
    }
};

// What the candidates of a prototype function are called on: any engine
// object (each candidate checks its own class), or the one class of a
// native that is not an engine object.
template <class First, class...>
struct CandidatesSelf {
    using Self = typename First::template As<false>::Self;
    using type = std::conditional_t<std::is_base_of<cocos2d::Ref, Self>::value, cocos2d::Ref, Self>;
};

// A prototype function with several signatures.
template <class... Candidates>
struct Overloaded {
    using List = CandidateList<false, Candidates...>;
    static constexpr unsigned minArgs = List::minArgs;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        auto* self = thisNative<typename CandidatesSelf<Candidates...>::type>(cx, args, site);
        if (!self) return false;
        [[maybe_unused]] const auto held = holdForCall(self);
        return List::call(cx, args, self, site);
    }
};

// A function of the class object with one signature.
template <auto F, const auto&... Defaults>
struct Static {
    using Sig = Signature<true, F, Defaults...>;
    static constexpr unsigned minArgs = Sig::minArgs;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!Sig::accepts(argc)) return reportNoSignature(cx, site);
        return convertAndInvoke<Sig>(cx, args, nullptr, site);
    }
};

// A function of the class object with several signatures.
template <class... Candidates>
struct StaticOverloaded {
    using List = CandidateList<true, Candidates...>;
    static constexpr unsigned minArgs = List::minArgs;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        return List::call(cx, JS::CallArgsFromVp(argc, vp), static_cast<cocos2d::Ref*>(nullptr), site);
    }
};

// A function that runs only on an object whose native is a T: a native of
// another class behind `this` (a script subclass whose inherited "ctor" tied
// an object of the parent class) reports name + " : Invalid Native Object".
template <class T, class Shape>
struct OwnClassOnly {
    static constexpr unsigned minArgs = Shape::minArgs;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
        if (record && record->ref && !dynamic_cast<T*>(record->ref)) return reportInvalidThis(cx, site);
        return Shape::call(cx, argc, vp, site);
    }
};

// Ties a new native to a script object, roots it under the class's name and
// calls the object's "_ctor" with the call's arguments. A "_ctor" that throws
// is reported; the object is kept all the same. An object that stood for
// another native is untied from it (and unrooted) first.
void tieNewNative(JSContext* cx, void* native, cocos2d::Ref* ref, JS::HandleObject object, const char* rootName,
                  const JS::CallArgs& args);

// The script object of a new native of a class, of the class recorded for T.
JSObject* newScriptObjectFor(JSContext* cx, const char* typeName);

// Whether "ctor" may give the object a new native of the class: only an
// object of the class itself (not its prototype) or a plain object that a
// script made; any other object keeps what it stands for.
bool acceptsNewNative(JSObject* object, const char* typeName);

// The class's script constructor: a new native with its default
// constructor, autoreleased, and a new script object of the class.
template <class T, const char* RootName>
struct Constructor {
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        T* native = new (std::nothrow) T();
        if (native) native->autorelease();
        JS::RootedObject object(cx, newScriptObjectFor(cx, typeNameOf<T>()));
        args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
        if (object && native) tieNewNative(cx, native, native, object, RootName, args);
        return true;
    }
};

// The prototype method "ctor": gives an existing script object (one that a
// script made with the class's prototype in its chain) a new native.
template <class T, const char* RootName>
struct CtorMethod {
    static constexpr unsigned minArgs = 0;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        if (!args.thisv().isObject()) return reportInvalidThis(cx, site);
        JS::RootedObject object(cx, &args.thisv().toObject());
        if (!acceptsNewNative(object, typeNameOf<T>())) return reportInvalidThis(cx, site);
        T* native = new (std::nothrow) T();
        if (native) {
            native->autorelease();
            tieNewNative(cx, native, native, object, RootName, args);
        }
        args.rval().setUndefined();
        return true;
    }
};

// The class's script constructor that takes arguments: each of them read
// (a missing one is undefined) and converted, then a new native made with
// them, autoreleased, and a new script object of the class. A failed
// conversion reports " : Error processing arguments" before anything is made.
template <class T, const char* RootName, class... P>
struct ArgumentConstructor {
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        return callWith(cx, JS::CallArgsFromVp(argc, vp), site, std::index_sequence_for<P...>());
    }

private:
    template <size_t... I>
    static bool callWith(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site, std::index_sequence<I...>) {
        JS::RootedObject thisObject(cx);
        const CallContext context{cx, thisObjectOf(args, thisObject), site};
        std::tuple<typename ArgumentFor<P>::Stored...> stored{};
        Converted outcome = Converted::Ok;
        auto convertOne = [&](auto rule, JS::HandleValue value, auto& out) {
            if (outcome == Converted::Stopped || JS_IsExceptionPending(cx)) return;
            const Converted result = decltype(rule)::convert(context, value, out);
            if (result != Converted::Ok) outcome = result;
        };
        (convertOne(ArgumentFor<P>(), args.get(I), std::get<I>(stored)), ...);
        if (outcome == Converted::Stopped) return false;
        if (outcome == Converted::Failed) return reportBadArguments(cx, site);
        T* native = new (std::nothrow) T(ArgumentFor<P>::pass(std::get<I>(stored))...);
        if (native) native->autorelease();
        JS::RootedObject object(cx, newScriptObjectFor(cx, typeNameOf<T>()));
        args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
        if (object && native) tieNewNative(cx, native, native, object, RootName, args);
        return true;
    }
};

} // namespace jsb
