// Script-to-native conversions of arrays and objects into the engine's
// containers, point lists and vectors.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "JSStringHolder.h"
#include "NumberStores.h"
#include "ProxyTables.h"
#include "base/LegacyString.h"
#include "base/LegacyValueBoxes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <js/Array.h>
#include <js/PropertyAndElement.h>
#include <memory>
#include <new>

using conversion::ContainerPath;

namespace {

// What the element rules make of one script value. Threw: script code threw
// while the value was read (a getter, a Proxy trap), and the exception stays
// pending; the whole conversion is refused with it.
enum class Element { Made, Nothing, Threw };

// ---- Property walk ----

// Calls `visit(id, value)` for each own enumerable property of the object,
// in the script engine's order. False, with the exception pending, when the
// properties cannot be listed or a value's fetch fails; false too as soon as
// visit returns false.
template <class Visit>
bool walkProperties(JSContext* cx, JS::HandleObject object, Visit visit) {
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!JS_Enumerate(cx, object, &ids)) return false;
    JS::RootedId id(cx);
    JS::RootedValue value(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
        id = ids[i];
        if (!JS_GetPropertyById(cx, object, id, &value) || !visit(JS::HandleId(id), JS::HandleValue(value))) {
            return false;
        }
    }
    return true;
}

// The same over the string-named properties only, with each name's text.
template <class Visit>
bool walkStringKeys(JSContext* cx, JS::HandleObject object, Visit visit) {
    return walkProperties(cx, object, [&](JS::HandleId id, JS::HandleValue value) {
        return !id.isString() || visit(JSStringHolder(id.toString(), cx).utf8(), value);
    });
}

// The int a property name stands for: an integer id, or a name that is
// exactly the decimal text of an int (which '-1' is, and '01' or '+1' are not).
bool intKeyOf(JSContext* cx, JS::HandleId id, int* key) {
    if (id.isInt()) {
        *key = id.toInt();
        return true;
    }
    if (!id.isString()) return false;
    const std::string text = JSStringHolder(id.toString()).utf8();
    if (text.empty() || text.size() > 11) return false;
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX) return false;
    if (std::to_string(number) != text) return false;
    *key = static_cast<int>(number);
    return true;
}

// Converts an outermost container: `convert(path)` runs with the container
// on a new path.
template <class Convert>
bool convertOutermost(JSContext* cx, JS::HandleObject container, Convert convert) {
    ContainerPath path(cx);
    ContainerPath::Step step(path, container);
    return step.entered() && convert(path);
}

// The same for the converters that walk properties: an object value is
// converted, null and undefined give true with nothing to walk, other values
// are refused.
template <class Convert>
bool convertPropertyHolder(JSContext* cx, JS::HandleValue v, Convert convert) {
    if (v.isNullOrUndefined()) return true;
    JS::RootedObject object(cx);
    return conversion::objectOf(cx, v, &object) &&
           convertOutermost(cx, object, [&](ContainerPath& path) { return convert(path, JS::HandleObject(object)); });
}

// ---- Engine values ----

bool valueVectorOf(JSContext* cx, ContainerPath& path, JS::HandleObject array, cocos2d::ValueVector* out);
bool valueMapOf(JSContext* cx, ContainerPath& path, JS::HandleObject object, cocos2d::ValueMap* out);

// A nested script container as the vector or the map form; nothing when it
// is already on the path or nests too deep.
Element nestedValue(JSContext* cx, ContainerPath& path, JS::HandleObject object, cocos2d::Value* out) {
    ContainerPath::Step step(path, object);
    if (!step.entered()) return Element::Nothing;
    bool array = false;
    if (!JS::IsArrayObject(cx, object, &array)) return Element::Threw;
    if (array) {
        cocos2d::ValueVector vector;
        if (!valueVectorOf(cx, path, object, &vector)) return Element::Threw;
        *out = cocos2d::Value(std::move(vector));
    } else {
        cocos2d::ValueMap map;
        if (!valueMapOf(cx, path, object, &map)) return Element::Threw;
        *out = cocos2d::Value(std::move(map));
    }
    return Element::Made;
}

// The element rule: one script value as one engine value, or nothing.
Element engineValue(JSContext* cx, ContainerPath& path, JS::HandleValue v, cocos2d::Value* out) {
    if (v.isObject()) {
        JS::RootedObject object(cx, &v.toObject());
        return nestedValue(cx, path, object, out);
    }
    if (v.isString()) {
        *out = cocos2d::Value(JSStringHolder(v.toString(), cx).utf8());
    } else if (v.isNumber()) {
        *out = cocos2d::Value(v.toNumber());
    } else if (v.isBoolean()) {
        *out = cocos2d::Value(v.toBoolean());
    } else {
        return Element::Nothing;
    }
    return Element::Made;
}

bool valueVectorOf(JSContext* cx, ContainerPath& path, JS::HandleObject array, cocos2d::ValueVector* out) {
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) return false;
    return conversion::forEachElement(cx, array, length, [&](uint32_t, JS::HandleValue element) {
        cocos2d::Value item;
        const Element made = engineValue(cx, path, element, &item);
        if (made == Element::Made) out->push_back(std::move(item));
        return made != Element::Threw;
    });
}

bool valueMapOf(JSContext* cx, ContainerPath& path, JS::HandleObject object, cocos2d::ValueMap* out) {
    return walkStringKeys(cx, object, [&](const std::string& key, JS::HandleValue value) {
        cocos2d::Value item;
        const Element made = engineValue(cx, path, value, &item);
        if (made == Element::Made) out->emplace(key, std::move(item));
        return made != Element::Threw;
    });
}

// ---- Engine objects for the legacy containers ----

bool legacyArrayOf(JSContext* cx, ContainerPath& path, JS::HandleObject array, cocos2d::__Array** out);
bool legacyDictionaryOf(JSContext* cx, ContainerPath& path, JS::HandleObject object, cocos2d::__Dictionary** out);

// The native of a bound script object: the engine object itself, or null
// when the object is bound to a native that is no engine object (which no
// engine container can hold). False when the object is not bound.
bool boundNative(JS::HandleObject object, cocos2d::Ref** out) {
    ProxyRecord* record = jsb_find_proxy_by_object(object);
    if (!record || !record->native) return false;
    *out = record->ref;
    return true;
}

// A nested script container as a nested legacy container; nothing when it
// is already on the path, nests too deep or gives no container.
Element nestedLegacyContainer(JSContext* cx, ContainerPath& path, JS::HandleObject object, cocos2d::Ref** out) {
    ContainerPath::Step step(path, object);
    if (!step.entered()) return Element::Nothing;
    bool array = false;
    if (!JS::IsArrayObject(cx, object, &array)) return Element::Threw;
    if (array) {
        cocos2d::__Array* nested = nullptr;
        if (!legacyArrayOf(cx, path, object, &nested)) return Element::Threw;
        *out = nested;
    } else {
        cocos2d::__Dictionary* nested = nullptr;
        if (!legacyDictionaryOf(cx, path, object, &nested)) return Element::Threw;
        *out = nested;
    }
    return *out ? Element::Made : Element::Nothing;
}

// The Ref element rule: one script value as one engine object, or nothing.
Element engineObject(JSContext* cx, ContainerPath& path, JS::HandleValue v, cocos2d::Ref** out) {
    if (v.isObject()) {
        JS::RootedObject object(cx, &v.toObject());
        if (!boundNative(object, out)) return nestedLegacyContainer(cx, path, object, out);
    } else if (v.isString()) {
        *out = cocos2d::__String::create(JSStringHolder(v.toString()).utf8());
    } else if (v.isNumber()) {
        *out = cocos2d::__Double::create(v.toNumber());
    } else if (v.isBoolean()) {
        *out = cocos2d::__Bool::create(v.toBoolean());
    }
    return *out ? Element::Made : Element::Nothing;
}

// False when the array could not be read or made (a script's exception or
// the length's error pending).
bool legacyArrayOf(JSContext* cx, ContainerPath& path, JS::HandleObject array, cocos2d::__Array** out) {
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length) || !conversion::checkCopyLength(cx, length)) return false;
    cocos2d::__Array* result = cocos2d::__Array::createWithCapacity(length);
    if (!result) return false;
    const bool read = conversion::forEachElement(cx, array, length, [&](uint32_t, JS::HandleValue element) {
        cocos2d::Ref* object = nullptr;
        const Element made = engineObject(cx, path, element, &object);
        if (made == Element::Made) result->addObject(object);
        return made != Element::Threw;
    });
    if (read) *out = result;
    return read;
}

bool legacyDictionaryOf(JSContext* cx, ContainerPath& path, JS::HandleObject object, cocos2d::__Dictionary** out) {
    cocos2d::__Dictionary* dictionary = nullptr;
    const bool walked = walkStringKeys(cx, object, [&](const std::string& key, JS::HandleValue value) {
        if (!dictionary) dictionary = cocos2d::__Dictionary::create();
        cocos2d::Ref* element = nullptr;
        const Element made = engineObject(cx, path, value, &element);
        if (made == Element::Made && dictionary) dictionary->setObject(element, key);
        return made != Element::Threw;
    });
    if (!walked) return false;
    *out = dictionary;
    return true;
}

// ---- Strict vectors ----

// Appends each element of an array that `convert` accepts; any other element
// raises "not supported type in array" and refuses, what was appended
// before it staying.
template <class T, class Convert>
bool appendStrictElements(JSContext* cx, JS::HandleValue v, std::vector<T>* out, Convert convert) {
    JS::RootedObject array(cx);
    uint32_t length = 0;
    if (!conversion::arrayOf(cx, v, &array, &length)) return false;
    return conversion::forEachElement(cx, array, length, [&](uint32_t, JS::HandleValue element) {
        T item;
        if (!convert(element, &item)) {
            jsbRaiseError(cx, "not supported type in array");
            return false;
        }
        out->push_back(std::move(item));
        return true;
    });
}

} // namespace

bool jsval_to_Value(JSContext* cx, JS::HandleValue v, cocos2d::Value* out) {
    ContainerPath path(cx);
    cocos2d::Value converted;
    const Element made = engineValue(cx, path, v, &converted);
    if (made == Element::Made) *out = std::move(converted);
    return made != Element::Threw;
}

bool jsval_to_ValueVector(JSContext* cx, JS::HandleValue v, cocos2d::ValueVector* out) {
    JS::RootedObject array(cx);
    return conversion::arrayObjectOf(cx, v, &array) &&
           convertOutermost(cx, array, [&](ContainerPath& path) { return valueVectorOf(cx, path, array, out); });
}

bool jsval_to_ValueMap(JSContext* cx, JS::HandleValue v, cocos2d::ValueMap* out) {
    return convertPropertyHolder(
        cx, v, [&](ContainerPath& path, JS::HandleObject object) { return valueMapOf(cx, path, object, out); });
}

bool jsval_to_IntKeyMap(JSContext* cx, JS::HandleValue v, cocos2d::ValueMapIntKey* out) {
    return convertPropertyHolder(cx, v, [&](ContainerPath& path, JS::HandleObject object) {
        return walkProperties(cx, object, [&](JS::HandleId id, JS::HandleValue value) {
            int key = 0;
            if (!intKeyOf(cx, id, &key)) return true;
            cocos2d::Value item;
            const Element made = engineValue(cx, path, value, &item);
            if (made == Element::Made) out->emplace(key, std::move(item));
            return made != Element::Threw;
        });
    });
}

bool jsval_args_to_ValueVector(JSContext* cx, const JS::Value* argv, unsigned argc, cocos2d::ValueVector* out) {
    const JS::HandleValueArray args = JS::HandleValueArray::fromMarkedLocation(argc, argv);
    ContainerPath path(cx);
    for (size_t i = 0; i < args.length(); ++i) {
        cocos2d::Value item;
        const Element made = engineValue(cx, path, args[i], &item);
        if (made == Element::Threw) return false;
        if (made == Element::Made) out->push_back(std::move(item));
    }
    return true;
}

bool jsval_to___Array(JSContext* cx, JS::HandleValue v, cocos2d::__Array** out) {
    JS::RootedObject array(cx);
    return conversion::arrayObjectOf(cx, v, &array) &&
           convertOutermost(cx, array, [&](ContainerPath& path) { return legacyArrayOf(cx, path, array, out); });
}

bool jsval_to___Dictionary(JSContext* cx, JS::HandleValue v, cocos2d::__Dictionary** out) {
    if (v.isNullOrUndefined()) *out = nullptr;
    return convertPropertyHolder(cx, v, [&](ContainerPath& path, JS::HandleObject object) {
        return legacyDictionaryOf(cx, path, object, out);
    });
}

bool jsval_args_to___Array(JSContext* cx, const JS::Value* argv, unsigned argc, cocos2d::__Array** out) {
    const JS::HandleValueArray args = JS::HandleValueArray::fromMarkedLocation(argc, argv);
    cocos2d::__Array* array = cocos2d::__Array::create();
    for (size_t i = 0; array && i < args.length(); ++i) {
        JS::HandleValue arg = args[i];
        cocos2d::Ref* element = nullptr;
        if (arg.isNumber()) {
            element = cocos2d::__Integer::create(numberstore::toInt32(arg.toNumber()));
        } else if (arg.isString()) {
            element = cocos2d::__String::create(JSStringHolder(arg.toString()).utf8());
        } else if (arg.isObject()) {
            JS::RootedObject object(cx, &arg.toObject());
            boundNative(object, &element);
        }
        if (element) array->addObject(element);
    }
    *out = array;
    return true;
}

bool jsval_to_array_of_Point(JSContext* cx, JS::HandleValue v, cocos2d::Vec2** points, int* count) {
    JS::RootedObject array(cx);
    uint32_t length = 0;
    if (!conversion::arrayOf(cx, v, &array, &length) || !conversion::checkCopyLength(cx, length)) return false;
    std::unique_ptr<cocos2d::Vec2[]> converted(new (std::nothrow) cocos2d::Vec2[length]);
    if (!converted) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element) || !jsval_to_Point(cx, element, &converted[i])) return false;
    }
    *points = converted.release();
    *count = static_cast<int>(length);
    return true;
}

bool jsval_to_int_vector(JSContext* cx, JS::HandleValue v, std::vector<int>* out) {
    return appendStrictElements(cx, v, out, [](JS::HandleValue element, int* item) {
        if (!element.isNumber()) return false;
        *item = numberstore::toInt32(element.toNumber());
        return true;
    });
}

bool jsval_to_string_vector_strict(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out) {
    return appendStrictElements(cx, v, out, [](JS::HandleValue element, std::string* item) {
        if (!element.isString()) return false;
        *item = JSStringHolder(element.toString()).utf8();
        return true;
    });
}
