#pragma once

#include "ClassTypeMap.h"
#include "ProxyTables.h"
#include "base/Map.h"
#include "base/Ref.h"
#include "base/Vector.h"

#include <jsapi.h>
#include <js/Array.h>
#include <string>
#include <type_traits>

// Makes, ties and roots the script object of a native that has none.
ProxyRecord* makeScriptProxy(JSContext* cx, void* native, cocos2d::Ref* ref, const ClassRecord& cls);

// The native of a script value when it is a bound object of class T
// (checked), else null.
template <class T>
T* nativeOfValue(JS::HandleValue value) {
    if (!value.isObject()) return nullptr;
    ProxyRecord* record = jsb_find_proxy_by_object(&value.toObject());
    if (!record || !record->native) return nullptr;
    if constexpr (std::is_base_of<cocos2d::Ref, T>::value) {
        return record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
    } else {
        // Another class's native is never taken for a T.
        const ClassRecord* cls = findClassRecord(typeNameOf<T>());
        return cls && JS::GetClass(&value.toObject()) == cls->jsClass ? static_cast<T*>(record->native) : nullptr;
    }
}

// The script object of a native (never null), made on demand the first time
// the native reaches a script and the same object every later time. Null when
// its class is not published to scripts.
template <class T>
ProxyRecord* ensureScriptProxy(JSContext* cx, T* native) {
    if (ProxyRecord* existing = jsb_find_proxy_by_native(native)) return existing;
    ClassRecord* cls = findScriptClass<T>(native);
    if (!cls) return nullptr;
    cocos2d::Ref* ref = nullptr;
    if constexpr (std::is_base_of<cocos2d::Ref, T>::value) ref = native;
    return makeScriptProxy(cx, static_cast<void*>(native), ref, *cls);
}

template <class T>
JS::Value nativeToScriptValue(JSContext* cx, T* native) {
    ProxyRecord* record = ensureScriptProxy(cx, native);
    return record && record->object ? JS::ObjectValue(*record->object) : JS::NullValue();
}

template <class T>
JS::Value vectorToScriptArray(JSContext* cx, const cocos2d::Vector<T*>& vector) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return JS::NullValue();
    uint32_t index = 0;
    for (T* element : vector) {
        JS::RootedValue value(cx);
        if (ProxyRecord* record = ensureScriptProxy(cx, element)) {
            value = record->object ? JS::ObjectValue(*record->object) : JS::NullValue();
        }
        if (!JS_SetElement(cx, array, index++, value)) break;
    }
    return JS::ObjectValue(*array);
}

// Appends the natives of the array's bound objects of class T, retaining each;
// other elements are skipped. False when the value is not an array, and
// when an element's getter threw (the exception pending).
template <class T>
bool scriptArrayToVector(JSContext* cx, JS::HandleValue value, cocos2d::Vector<T*>* out) {
    if (!value.isObject()) return false;
    JS::RootedObject array(cx, &value.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, array, &isArray) || !isArray || !JS::GetArrayLength(cx, array, &length)) return false;
    for (uint32_t i = 0; i < length; ++i) {
        JS::RootedValue element(cx);
        if (!JS_GetElement(cx, array, i, &element)) return false;
        if (T* native = nativeOfValue<T>(element)) out->pushBack(native);
    }
    return true;
}

template <class T>
bool scriptArgsToVector(JSContext* cx, const JS::CallArgs& args, cocos2d::Vector<T*>* out) {
    for (unsigned i = 0; i < args.length(); ++i) {
        if (T* native = nativeOfValue<T>(args[i])) out->pushBack(native);
    }
    return true;
}

template <class T>
JS::Value stringMapToScriptObject(JSContext* cx, const cocos2d::Map<std::string, T*>& map) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return JS::NullValue();
    for (const auto& entry : map) {
        JS::RootedValue value(cx);
        if (ProxyRecord* record = ensureScriptProxy(cx, entry.second)) {
            value = record->object ? JS::ObjectValue(*record->object) : JS::NullValue();
        }
        if (!entry.first.empty()) JS_SetProperty(cx, object, entry.first.c_str(), value);
    }
    return JS::ObjectValue(*object);
}
