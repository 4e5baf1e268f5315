// Native-to-script conversions of matrices, vectors and containers.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "NumberStores.h"
#include "ScriptProxies.h"
#include "base/LegacyString.h"
#include "base/LegacyValueBoxes.h"
#include "base/Log.h"

#include <algorithm>
#include <js/Array.h>
#include <js/friend/StackLimits.h>
#include <string>
#include <vector>

using conversion::ArrayFiller;

namespace {

// Whether the native stack has room to convert one more nested container;
// when not, the container is given up with no exception left pending.
bool roomForNesting(JSContext* cx) {
    // A failed check reports an over-recursion error on the context, which is why it is cleared
    // below. The caller then puts its `noForm` where the container would have stood and goes on
    // with the remaining entries.
    js::AutoCheckRecursionLimit recursion(cx);
    if (recursion.check(cx)) return true;
    JS_ClearPendingException(cx);
    return false;
}

// How maps reach scripts: as array objects carrying their entries as named
// properties and marked as maps (the engine's form), or as plain objects (as
// JSON.parse gives them).
enum class MapHolder { markedArray, plainObject };

// Declared ahead because scriptFormOf, vectorForm and mapForm call one another: a list may hold
// maps and a map may hold lists.
JS::Value vectorForm(JSContext* cx, const cocos2d::ValueVector& vector, MapHolder holder);
template <class Map, class KeyText>
JS::Value mapForm(JSContext* cx, const Map& map, KeyText keyText, MapHolder holder);

std::string keyItself(const std::string& key) { return key; }
std::string decimalKey(int key) { return std::to_string(key); }

// A value's script form; `noForm` for the empty value and the byte value.
JS::Value scriptFormOf(JSContext* cx, const cocos2d::Value& v, JS::Value noForm, MapHolder holder) {
    using Type = cocos2d::Value::Type;
    switch (v.getType()) {
    case Type::INTEGER:
        return JS::Int32Value(v.asInt());
    case Type::UNSIGNED:
        // NumberValue rather than Int32Value, since an unsigned may exceed the int32 range:
        // 3000000000 must reach the script as that number and not as a negative one.
        return JS::NumberValue(v.asUnsignedInt());
    case Type::FLOAT:
    case Type::DOUBLE:
        // A float is widened to double, so 0.1f shows in script as 0.10000000149011612.
        return JS::NumberValue(v.asDouble());
    case Type::BOOLEAN:
        return JS::BooleanValue(v.asBool());
    case Type::STRING:
        return jsval_from_string(cx, v.asString());
    case Type::VECTOR:
        // The stack is tested before descending, here and in the two map cases, so data nested too
        // deep loses its innermost containers and not the whole result.
        return roomForNesting(cx) ? vectorForm(cx, v.asValueVector(), holder) : noForm;
    case Type::MAP:
        return roomForNesting(cx) ? mapForm(cx, v.asValueMap(), keyItself, holder) : noForm;
    case Type::INT_KEY_MAP:
        return roomForNesting(cx) ? mapForm(cx, v.asIntKeyMap(), decimalKey, holder) : noForm;
    default:
        return noForm;
    }
}

// Whether a key can be a property of the holder: the array form has no room
// for the empty key, nor for "length" (its own length).
bool holds(MapHolder holder, const std::string& key) {
    // For a map with the keys "", "length" and "hp", the plain object keeps all three and the
    // array form keeps "hp". collectKeysLeftOut asks the same question, so the log and the
    // conversion agree.
    return holder == MapHolder::plainObject || (!key.empty() && key != "length");
}

// An object carrying one own property per entry of the map.
template <class Map, class KeyText>
JS::Value mapForm(JSContext* cx, const Map& map, KeyText keyText, MapHolder holder) {
    // The object stays rooted through the loop because converting entries allocates strings and
    // further objects, and a collection may then move it.
    JS::RootedObject object(cx, holder == MapHolder::plainObject ? JS_NewPlainObject(cx) : JS::NewArrayObject(cx, 0));
    if (!object) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    // The mark tells a map from a list once both are array objects. ListConversion::containerOf
    // tests it when it reads such an object back.
    if (holder == MapHolder::markedArray) conversion::markAsMap(cx, object);
    JS::RootedValue value(cx);
    for (const auto& entry : map) {
        const std::string key = keyText(entry.first);
        if (!holds(holder, key)) continue;
        // An entry whose value has no script form keeps its key, with undefined as the value, so a
        // script can still see that the key was there.
        value = scriptFormOf(cx, entry.second, JS::UndefinedValue(), holder);
        conversion::defineOwnProperty(cx, object, key, value);
    }
    return JS::ObjectValue(*object);
}

// Fills a new array with the script form of each element.
template <class Container, class Convert>
JS::Value arrayOfEach(JSContext* cx, const Container& elements, Convert convert) {
    ArrayFiller filler(cx, 0);
    JS::RootedValue value(cx);
    for (const auto& element : elements) {
        // `convert` returns an unrooted value. It goes straight into the rooted slot, so that it
        // survives any collection during the append.
        value = convert(element);
        filler.append(value);
    }
    return filler.result();
}

JS::Value vectorForm(JSContext* cx, const cocos2d::ValueVector& vector, MapHolder holder) {
    // An element without a script form is appended as undefined and not skipped, so that the
    // elements after it keep their positions.
    return arrayOfEach(cx, vector, [cx, holder](const cocos2d::Value& element) {
        return scriptFormOf(cx, element, JS::UndefinedValue(), holder);
    });
}

// Collects where each key of the value's maps that the array form leaves
// out stands.
void collectKeysLeftOut(const cocos2d::Value& v, const std::string& where, std::vector<std::string>* out);

void collectKeysLeftOut(const cocos2d::ValueMap& map, const std::string& where, std::vector<std::string>* out) {
    for (const auto& entry : map) {
        // Builds the path down to this entry. A key "length" in the third element of the list
        // under "items" reads "items" > [2] > "length", with the keys quoted and the index in
        // brackets.
        const std::string at = (where.empty() ? "\"" : where + " > \"") + entry.first + "\"";
        if (!holds(MapHolder::markedArray, entry.first)) out->push_back(at);
        // The walk goes on below a key that is itself left out. For {"length": {"": 1}} both
        // "length" and "length" > "" are collected.
        collectKeysLeftOut(entry.second, at, out);
    }
}

void collectKeysLeftOut(const cocos2d::ValueVector& vector, const std::string& where, std::vector<std::string>* out) {
    for (size_t i = 0; i < vector.size(); ++i) {
        collectKeysLeftOut(vector[i], (where.empty() ? "" : where + " > ") + "[" + std::to_string(i) + "]", out);
    }
}

void collectKeysLeftOut(const cocos2d::Value& v, const std::string& where, std::vector<std::string>* out) {
    if (v.getType() == cocos2d::Value::Type::MAP) collectKeysLeftOut(v.asValueMap(), where, out);
    if (v.getType() == cocos2d::Value::Type::VECTOR) collectKeysLeftOut(v.asValueVector(), where, out);
}

// One log line naming the list's source and the keys its script form leaves
// out, in sorted order; none when it leaves out none.
template <class List>
void logKeysLeftOut(const List& list, const std::string& source) {
    std::vector<std::string> keys;
    collectKeysLeftOut(list, std::string(), &keys);
    if (keys.empty()) return;
    // The map type is unordered, so the walk may meet its keys in differing order. Sorting gives
    // the same data the same log line.
    std::sort(keys.begin(), keys.end());
    std::string named;
    for (const std::string& key : keys) named += (named.empty() ? "" : ", ") + key;
    cocos2d::log("%s: a script's dictionary (an array object) cannot carry the key%s %s; left out", source.c_str(),
                 keys.size() == 1 ? "" : "s", named.c_str());
}

// One engine object of a legacy container as a script value.
JS::Value legacyElementValue(JSContext* cx, cocos2d::Ref* element) {
    // The proxy is tried first, so an object that gets one reaches scripts as that proxy. The
    // casts below serve objects that get no record, and turn the known boxes and containers into
    // plain script values.
    if (ProxyRecord* record = ensureScriptProxy<cocos2d::Ref>(cx, element)) {
        return record->object ? JS::ObjectValue(*record->object) : JS::NullValue();
    }
    if (auto* text = dynamic_cast<cocos2d::__String*>(element)) return jsval_from_c_string(cx, text->getCString(), -1);
    if (auto* dictionary = dynamic_cast<cocos2d::__Dictionary*>(element)) {
        // This calls back into the dictionary conversion, which calls this function for its own
        // elements. The stack test is what ends the descent when a container holds itself.
        return roomForNesting(cx) ? jsval_from___Dictionary(cx, dictionary) : JS::UndefinedValue();
    }
    if (auto* array = dynamic_cast<cocos2d::__Array*>(element)) {
        return roomForNesting(cx) ? jsval_from___Array(cx, array) : JS::UndefinedValue();
    }
    if (auto* box = dynamic_cast<cocos2d::__Double*>(element)) return JS::NumberValue(box->getValue());
    if (auto* box = dynamic_cast<cocos2d::__Float*>(element)) return JS::NumberValue(box->getValue());
    if (auto* box = dynamic_cast<cocos2d::__Integer*>(element)) return JS::Int32Value(box->getValue());
    if (auto* box = dynamic_cast<cocos2d::__Bool*>(element)) return JS::BooleanValue(box->getValue());
    // An object of no known type becomes undefined, which the array conversion still appends as an
    // element.
    return JS::UndefinedValue();
}

} // namespace

JS::Value jsval_from_Mat4(JSContext* cx, const cocos2d::Mat4& v) {
    ArrayFiller filler(cx, 16);
    JS::RootedValue value(cx);
    // The components go out in storage order, so script index 5 is m[5]. jsval_to_Mat4 stores by
    // the same index, which lets a matrix make the round trip.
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
    // Scripts receive whole numbers from this conversion: a fraction does not survive the passage
    // through toInt32.
    return arrayOfEach(cx, v, [](float number) { return JS::Int32Value(numberstore::toInt32(number)); });
}

JS::Value jsval_from_string_vector(JSContext* cx, const std::vector<std::string>& v) {
    return arrayOfEach(cx, v, [cx](const std::string& text) { return jsval_from_string(cx, text); });
}

JS::Value jsval_from_Value(JSContext* cx, const cocos2d::Value& v) {
    // Null stands for a top value without a script form, while an empty value nested inside a
    // container comes out as undefined, because mapForm and vectorForm pass their own `noForm`.
    return scriptFormOf(cx, v, JS::NullValue(), MapHolder::markedArray);
}

JS::Value jsval_from_Value_plain(JSContext* cx, const cocos2d::Value& v) {
    return scriptFormOf(cx, v, JS::NullValue(), MapHolder::plainObject);
}

JS::Value jsval_from_ValueMap(JSContext* cx, const cocos2d::ValueMap& v) {
    return mapForm(cx, v, keyItself, MapHolder::markedArray);
}

JS::Value jsval_from_IntKeyMap(JSContext* cx, const cocos2d::ValueMapIntKey& v) {
    // Key 7 becomes the property "7". A decimal key is neither empty nor "length", so the array
    // form leaves out no entry at this level.
    return mapForm(cx, v, decimalKey, MapHolder::markedArray);
}

JS::Value jsval_from_ValueVector(JSContext* cx, const cocos2d::ValueVector& v) {
    return vectorForm(cx, v, MapHolder::markedArray);
}

JS::Value jsval_from_ValueMap_of(JSContext* cx, const cocos2d::ValueMap& v, const std::string& source) {
    // The source serves as the label of the log line and has no effect on the result. The log
    // walks the map separately, before the conversion.
    logKeysLeftOut(v, source);
    return jsval_from_ValueMap(cx, v);
}

JS::Value jsval_from_ValueVector_of(JSContext* cx, const cocos2d::ValueVector& v, const std::string& source) {
    logKeysLeftOut(v, source);
    return jsval_from_ValueVector(cx, v);
}

JS::Value jsval_from___Array(JSContext* cx, cocos2d::__Array* array) {
    ArrayFiller filler(cx, 0);
    JS::RootedValue value(cx);
    // A null array is tested before its count is read and gives the result of a filler with no
    // elements.
    for (size_t i = 0; array && i < array->count(); ++i) {
        cocos2d::Ref* element = array->getObjectAtIndex(i);
        // A null element ends the walk, so the elements after it are not converted.
        if (!element) break;
        value = legacyElementValue(cx, element);
        filler.append(value);
    }
    return filler.result();
}

JS::Value jsval_from___Dictionary(JSContext* cx, cocos2d::__Dictionary* dictionary) {
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) {
        // With the exception cleared, a failed allocation shows up as a null result and not as a
        // pending error.
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    // A null dictionary gives an empty object, so null as a result is left to mean that no object
    // could be made.
    if (!dictionary) return JS::ObjectValue(*object);
    JS::RootedValue value(cx);
    for (const cocos2d::DictElement& element : dictionary->getElements()) {
        // An entry without a string key has no property name to stand under, so it is skipped.
        if (element.getStrKey().empty()) continue;
        value = legacyElementValue(cx, element.getObject());
        conversion::assignProperty(cx, object, element.getStrKey(), value);
    }
    return JS::ObjectValue(*object);
}
