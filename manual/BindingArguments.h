#pragma once

// How a script value becomes an argument of an engine member, by the
// parameter's type. Every wrapper of the generated units converts through
// these rules.

#include "BindingReport.h"
#include "BindingResults.h"
#include "JSFunctionWrapper.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "BindingConverters.h"
#include "EnumArguments.h"
#include "base/RefPtr.h"

#include <jsapi.h>
#include <js/Conversions.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace jsb {

// Where a wrapper reports from: its name, its unit's source path, a line.
struct WrapperSite {
    const char* name;
    const char* unit;
    int line;
};

// The outcome of one argument conversion. Stopped means the wrapper has
// already reported and must end at once (an object without a native).
enum class Converted { Ok, Failed, Stopped };

// What a conversion may need of the call besides the value.
struct CallContext {
    JSContext* cx;
    JS::HandleObject thisObject;
    const WrapperSite& site;
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// ToNumber that refuses NaN, as the float and double parameters take it.
inline Converted toNumber(JSContext* cx, JS::HandleValue value, double* out) {
    double number = 0;
    if (!JS::ToNumber(cx, value, &number) || std::isnan(number)) return Converted::Failed;
    *out = number;
    return Converted::Ok;
}

inline Converted fromBool(bool ok) { return ok ? Converted::Ok : Converted::Failed; }

// The default rule: a record or container that the value converters know.
template <class T, class Enable = void>
struct Argument {
    using Stored = Bare<T>;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        return fromBool(jsval_to(call.cx, value, &out));
    }
    static Stored& pass(Stored& stored) { return stored; }
};

template <>
struct Argument<bool> {
    using Stored = bool;
    static Converted convert(const CallContext&, JS::HandleValue value, bool& out) {
        out = JS::ToBoolean(value);
        return Converted::Ok;
    }
    static bool pass(bool stored) { return stored; }
};

template <class T>
struct Argument<T, std::enable_if_t<std::is_floating_point<T>::value>> {
    using Stored = T;
    static Converted convert(const CallContext& call, JS::HandleValue value, T& out) {
        double number = 0;
        const Converted result = toNumber(call.cx, value, &number);
        if (result == Converted::Ok) out = static_cast<T>(number);
        return result;
    }
    static T pass(T stored) { return stored; }
};

// Integers: through the integer stores of the converters.
template <class T>
struct Argument<T, std::enable_if_t<std::is_integral<T>::value && !std::is_same<T, bool>::value>> {
    using Stored = T;
    static Converted convert(const CallContext& call, JS::HandleValue value, T& out) {
        if constexpr (std::is_same<T, uint32_t>::value) {
            return fromBool(jsval_to_uint32_t(call.cx, value, &out));
        } else if constexpr (std::is_same<T, uint16_t>::value) {
            return fromBool(jsval_to_uint16_t(call.cx, value, &out));
        } else if constexpr (std::is_same<T, uint8_t>::value) {
            uint16_t wide = 0;
            const bool ok = jsval_to_uint16_t(call.cx, value, &wide);
            if (ok) out = static_cast<uint8_t>(wide);
            return fromBool(ok);
        } else if constexpr (std::is_same<T, long>::value) {
            ssize_t size = 0;
            const bool ok = jsval_to_ssize_t(call.cx, value, &size);
            if (ok) out = size;
            return fromBool(ok);
        } else if constexpr (std::is_same<T, unsigned long>::value) {
            return fromBool(jsval_to_size_t(call.cx, value, &out));
        } else {
            int32_t number = 0;
            const bool ok = jsval_to_int32_t(call.cx, value, &number);
            if (ok) out = static_cast<T>(number);
            return fromBool(ok);
        }
    }
    static T pass(T stored) { return stored; }
};

// Enumerations: a number the type cannot hold is refused (EnumArguments.h).
template <class T>
struct Argument<T, std::enable_if_t<std::is_enum<T>::value>> {
    using Stored = T;
    static Converted convert(const CallContext& call, JS::HandleValue value, T& out) {
        return fromBool(jsval_to_enum(call.cx, value, &out));
    }
    static T pass(T stored) { return stored; }
};

template <>
struct Argument<std::string> {
    using Stored = std::string;
    static Converted convert(const CallContext& call, JS::HandleValue value, std::string& out) {
        return fromBool(jsval_to_string(call.cx, value, &out));
    }
    static const std::string& pass(const std::string& stored) { return stored; }
};

// A C string lives as long as the call, in the stored string.
template <>
struct Argument<const char*> {
    using Stored = std::string;
    static Converted convert(const CallContext& call, JS::HandleValue value, std::string& out) {
        return fromBool(jsval_to_string(call.cx, value, &out));
    }
    static const char* pass(const std::string& stored) { return stored.c_str(); }
};

// Reports an object argument that stands for no native; the wrapper stops.
Converted reportMissingNative(const CallContext& call);

// An engine object: the argument must be a script object tied to a live
// native of the parameter's class. Another class's native is refused as a
// failed conversion, so the engine never receives an object of the wrong class.
// An engine object is held from its conversion to the end of the call, so a
// later argument's conversion cannot free it.
template <class T>
struct Argument<T*, std::enable_if_t<std::is_class<T>::value>> {
    using Stored = std::conditional_t<std::is_base_of<cocos2d::Ref, T>::value, cocos2d::RefPtr<T>, T*>;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        if (!value.isObject()) return Converted::Failed;
        ProxyRecord* record = jsb_find_proxy_by_object(&value.toObject());
        if (!record || !record->native) return reportMissingNative(call);
        T* native = nativeOfValue<T>(value);
        if (!native) return Converted::Failed;
        out = native;
        return Converted::Ok;
    }
    static T* pass(const Stored& stored) {
        if constexpr (std::is_base_of<cocos2d::Ref, T>::value) {
            return stored.get();
        } else {
            return stored;
        }
    }
};

template <class T>
struct Argument<cocos2d::Vector<T*>> {
    using Stored = cocos2d::Vector<T*>;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        return fromBool(scriptArrayToVector<T>(call.cx, value, &out));
    }
    static const Stored& pass(const Stored& stored) { return stored; }
};

// The rule for a parameter type: references and const are the stored value's.
template <class P>
using ArgumentFor = Argument<Bare<P>>;

// Calls the script function of a callback with the engine's arguments in the
// host's global; a thrown exception is reported and goes no further. A
// callback that answers a boolean answers the truth of the script's result.
template <class R, class... A>
R callScriptCallback(JSFunctionWrapper& holder, A... arguments) {
    JSContext* cx = holder.getContext();
    ScriptingCore* host = ScriptingCore::getInstance();
    if (holder.isStale()) return R();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<sizeof...(A) == 0 ? 1 : sizeof...(A)> values(cx);
    size_t index = 0;
    ((values[index++].set(resultValue(cx, arguments))), ...);
    JS::RootedValue result(cx);
    const bool ok = holder.callFunction(sizeof...(A), values.begin(), &result);
    if (!ok && JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
    if constexpr (std::is_same<R, bool>::value) {
        return ok && JS::ToBoolean(result);
    } else if constexpr (!std::is_void<R>::value) {
        return R();
    }
}

// A script function handed to an engine member that takes a callback: held
// with the call's this object for as long as the engine keeps the callback.
// Any other value gives an empty callback.
template <class R, class... A>
struct Argument<std::function<R(A...)>> {
    using Stored = std::function<R(A...)>;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        if (JS_TypeOfValue(call.cx, value) != JSTYPE_FUNCTION) {
            out = nullptr;
            return Converted::Ok;
        }
        auto holder = std::make_shared<JSFunctionWrapper>(call.cx, call.thisObject, value);
        out = [holder](A... arguments) -> R { return callScriptCallback<R, A...>(*holder, arguments...); };
        return Converted::Ok;
    }
    static const Stored& pass(const Stored& stored) { return stored; }
};

} // namespace jsb
