/*
 * Picks, at compile time, the conversion of a native value to a script value by its type. Scalars,
 * strings and pointers are handled in one chain, what is left goes to the jsval_from overloads,
 * and the engine's containers of pointers have overloads of their own.
 */
#pragma once

// How an engine member's result (or a callback's argument) becomes a script
// value, by its type.

#include "BindingConverters.h"
#include "ScriptProxies.h"

#include <jsapi.h>
#include <string>
#include <type_traits>

namespace jsb {

template <class T>
JS::Value resultValue(JSContext* cx, const T& value) {
    using V = std::remove_cv_t<T>;
    // The order of the tests matters: bool and the unsigned types are integral too, and in the
    // int32_t branch a uint32_t of 4294967295 would come out as -1.
    if constexpr (std::is_same<V, bool>::value) {
        return JS::BooleanValue(value);
    } else if constexpr (std::is_same<V, uint32_t>::value || std::is_same<V, uint8_t>::value) {
        return jsval_from_uint32_t(cx, value);
    } else if constexpr (std::is_same<V, uint16_t>::value) {
        return jsval_from_unsigned_short(cx, value);
    } else if constexpr (std::is_same<V, long>::value) {
        return jsval_from_ssize_t(cx, value);
    } else if constexpr (std::is_integral<V>::value || std::is_enum<V>::value) {
        return jsval_from_int32_t(cx, static_cast<int32_t>(value));
    } else if constexpr (std::is_floating_point<V>::value) {
        // Script values may keep their type tags in NaN bit patterns, so an arbitrary NaN has to
        // be made canonical first.
        return JS::CanonicalizedDoubleValue(static_cast<double>(value));
    } else if constexpr (std::is_same<V, std::string>::value) {
        return jsval_from_string(cx, value);
    } else if constexpr (std::is_same<V, const char*>::value || std::is_same<V, char*>::value) {
        return value ? jsval_from_c_string(cx, value, -1) : JS::NullValue();
    } else if constexpr (std::is_pointer<V>::value) {
        using Class = std::remove_cv_t<std::remove_pointer_t<V>>;
        if (!value) return JS::NullValue();
        return nativeToScriptValue(cx, const_cast<Class*>(value));
    } else {
        // A type with no matching jsval_from overload fails to compile here.
        return jsval_from(cx, value);
    }
}

template <class T>
JS::Value resultValue(JSContext* cx, const cocos2d::Vector<T*>& vector) {
    return vectorToScriptArray<T>(cx, vector);
}

// A map by name: a new plain object of the values' script objects.
template <class T>
JS::Value resultValue(JSContext* cx, const cocos2d::Map<std::string, T*>& map) {
    return stringMapToScriptObject<T>(cx, map);
}

} // namespace jsb
