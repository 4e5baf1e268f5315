// Native-to-script conversions of matrices, vectors and containers.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "NumberStores.h"
#include "ScriptProxies.h"
#include "base/LegacyString.h"
#include "base/LegacyValueBoxes.h"

#include <js/Array.h>
#include <js/friend/StackLimits.h>
#include <string>

using conversion::ArrayFiller;

namespace {

// Whether the native stack has room to convert one more nested container;
// when not, the container is given up with no exception left pending.
bool roomForNesting(JSContext* cx) {
    js::AutoCheckRecursionLimit recursion(cx);
    if (recursion.check(cx)) return true;
    JS_ClearPendingException(cx);
    return false;
}

// A value's script form; `noForm` for the empty value and the byte value.
JS::Value scriptFormOf(JSContext* cx, const cocos2d::Value& v, JS::Value noForm) {
    using Type = cocos2d::Value::Type;
    switch (v.getType()) {
    case Type::INTEGER:
        return JS::Int32Value(v.asInt());
    case Type::UNSIGNED:
        return JS::NumberValue(v.asUnsignedInt());
    case Type::FLOAT:
    case Type::DOUBLE:
        return JS::NumberValue(v.asDouble());
    case Type::BOOLEAN:
        return JS::BooleanValue(v.asBool());
    case Type::STRING:
        return jsval_from_string(cx, v.asString());
    case Type::VECTOR:
        return roomForNesting(cx) ? jsval_from_ValueVector(cx, v.asValueVector()) : noForm;
    case Type::MAP:
        return roomForNesting(cx) ? jsval_from_ValueMap(cx, v.asValueMap()) : noForm;
    case Type::INT_KEY_MAP:
        return roomForNesting(cx) ? jsval_from_IntKeyMap(cx, v.asIntKeyMap()) : noForm;
    default:
        return noForm;
    }
}

// An array object carrying one named property per entry of the map.
template <class Map, class KeyText>
JS::Value arrayWithNamedEntries(JSContext* cx, const Map& map, KeyText keyText) {
    JS::RootedObject holder(cx, JS::NewArrayObject(cx, 0));
    if (!holder) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    JS::RootedValue value(cx);
    for (const auto& entry : map) {
        const std::string key = keyText(entry.first);
        value = scriptFormOf(cx, entry.second, JS::UndefinedValue());
        if (!key.empty()) conversion::assignProperty(cx, holder, key, value);
    }
    return JS::ObjectValue(*holder);
}

// Fills a new array with the script form of each element.
template <class Container, class Convert>
JS::Value arrayOfEach(JSContext* cx, const Container& elements, Convert convert) {
    ArrayFiller filler(cx, 0);
    JS::RootedValue value(cx);
    for (const auto& element : elements) {
        value = convert(element);
        filler.append(value);
    }
    return filler.result();
}

// One engine object of a legacy container as a script value.
JS::Value legacyElementValue(JSContext* cx, cocos2d::Ref* element) {
    if (ProxyRecord* record = ensureScriptProxy<cocos2d::Ref>(cx, element)) {
        return record->object ? JS::ObjectValue(*record->object) : JS::NullValue();
    }
    if (auto* text = dynamic_cast<cocos2d::__String*>(element)) return jsval_from_c_string(cx, text->getCString(), -1);
    if (auto* dictionary = dynamic_cast<cocos2d::__Dictionary*>(element)) {
        return roomForNesting(cx) ? jsval_from___Dictionary(cx, dictionary) : JS::UndefinedValue();
    }
    if (auto* array = dynamic_cast<cocos2d::__Array*>(element)) {
        return roomForNesting(cx) ? jsval_from___Array(cx, array) : JS::UndefinedValue();
    }
    if (auto* box = dynamic_cast<cocos2d::__Double*>(element)) return JS::NumberValue(box->getValue());
    if (auto* box = dynamic_cast<cocos2d::__Float*>(element)) return JS::NumberValue(box->getValue());
    if (auto* box = dynamic_cast<cocos2d::__Integer*>(element)) return JS::Int32Value(box->getValue());
    if (auto* box = dynamic_cast<cocos2d::__Bool*>(element)) return JS::BooleanValue(box->getValue());
    return JS::UndefinedValue();
}

} // namespace

JS::Value jsval_from_Mat4(JSContext* cx, const cocos2d::Mat4& v) {
    ArrayFiller filler(cx, 16);
    JS::RootedValue value(cx);
    for (float component : v.m) {
        value = JS::NumberValue(component);
        filler.append(value);
    }
    return filler.result();
}

JS::Value jsval_from_int_vector(JSContext* cx, const std::vector<int>& v) {
    return arrayOfEach(cx, v, [](int number) { return JS::Int32Value(number); });
}

JS::Value jsval_from_float_vector(JSContext* cx, const std::vector<float>& v) {
    return arrayOfEach(cx, v, [](float number) { return JS::Int32Value(numberstore::toInt32(number)); });
}

JS::Value jsval_from_string_vector(JSContext* cx, const std::vector<std::string>& v) {
    return arrayOfEach(cx, v, [cx](const std::string& text) { return jsval_from_string(cx, text); });
}

JS::Value jsval_from_Value(JSContext* cx, const cocos2d::Value& v) {
    return scriptFormOf(cx, v, JS::NullValue());
}

JS::Value jsval_from_ValueMap(JSContext* cx, const cocos2d::ValueMap& v) {
    return arrayWithNamedEntries(cx, v, [](const std::string& key) { return key; });
}

JS::Value jsval_from_IntKeyMap(JSContext* cx, const cocos2d::ValueMapIntKey& v) {
    return arrayWithNamedEntries(cx, v, [](int key) { return std::to_string(key); });
}

JS::Value jsval_from_ValueVector(JSContext* cx, const cocos2d::ValueVector& v) {
    return arrayOfEach(cx, v, [cx](const cocos2d::Value& element) {
        return scriptFormOf(cx, element, JS::UndefinedValue());
    });
}

JS::Value jsval_from___Array(JSContext* cx, cocos2d::__Array* array) {
    ArrayFiller filler(cx, 0);
    JS::RootedValue value(cx);
    for (size_t i = 0; array && i < array->count(); ++i) {
        cocos2d::Ref* element = array->getObjectAtIndex(i);
        if (!element) break;
        value = legacyElementValue(cx, element);
        filler.append(value);
    }
    return filler.result();
}

JS::Value jsval_from___Dictionary(JSContext* cx, cocos2d::__Dictionary* dictionary) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    if (!dictionary) return JS::ObjectValue(*object);
    JS::RootedValue value(cx);
    for (const cocos2d::DictElement& element : dictionary->getElements()) {
        if (element.getStrKey().empty()) continue;
        value = legacyElementValue(cx, element.getObject());
        conversion::assignProperty(cx, object, element.getStrKey(), value);
    }
    return JS::ObjectValue(*object);
}
