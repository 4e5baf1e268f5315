// Script objects to the map a property list holds, for the natives that
// write lists: every entry kept whole, or the first that cannot be named.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "ScriptText.h"

#include <climits>
#include <cmath>
#include <js/Array.h>
#include <js/PropertyAndElement.h>
#include <vector>

using conversion::ContainerPath;

namespace {

// Walks a script value into the engine's values, keeping the keys and
// indexes from the top down to the value being converted, so that the first
// value a list cannot hold is named. Script code that throws while the value
// is read (a getter, a Proxy trap) ends the walk with its exception pending.
class ListConversion {
public:
    explicit ListConversion(JSContext* cx) : cx_(cx), path_(cx) {}

    bool mapOf(JS::HandleObject object, cocos2d::ValueMap* out) {
        ContainerPath::Step step(path_, object);
        return step.entered() ? entriesOf(object, out) : refuse("an object that contains itself or nests too deep");
    }

    const std::string& unheld() const { return unheld_; }
    bool threw() const { return threw_; }

private:
    bool valueOf(JS::HandleValue v, cocos2d::Value* out) {
        if (v.isObject()) {
            JS::RootedObject object(cx_, &v.toObject());
            return containerOf(object, out);
        }
        if (v.isString()) {
            std::string text;
            if (!scriptTextOf(cx_, v.toString(), &text)) return refuse("a string that cannot be read");
            *out = cocos2d::Value(std::move(text));
        } else if (v.isNumber()) {
            *out = numberOf(v.toNumber());
        } else if (v.isBoolean()) {
            *out = cocos2d::Value(v.toBoolean());
        } else {
            return refuse(v.isNull() ? "null" : v.isUndefined() ? "undefined (or a hole)" : "a value of no list type");
        }
        return true;
    }

    // A whole number that fits as an integer; any other number as a real.
    static cocos2d::Value numberOf(double number) {
        const bool whole = std::trunc(number) == number && !(number == 0 && std::signbit(number));
        if (whole && number >= INT_MIN && number <= INT_MAX) return cocos2d::Value(static_cast<int>(number));
        if (whole && number > 0 && number <= UINT_MAX) return cocos2d::Value(static_cast<unsigned>(number));
        return cocos2d::Value(number);
    }

    bool containerOf(JS::HandleObject object, cocos2d::Value* out) {
        if (JS::IsCallable(object)) return refuse("a function");
        ContainerPath::Step step(path_, object);
        if (!step.entered()) return refuse("an object that contains itself or nests too deep");
        bool array = false;
        if (!JS::IsArrayObject(cx_, object, &array)) return fail();
        if (array && !conversion::isMarkedAsMap(cx_, object)) {
            cocos2d::ValueVector vector;
            if (!elementsOf(object, &vector)) return false;
            *out = cocos2d::Value(std::move(vector));
            return true;
        }
        cocos2d::ValueMap map;
        if (!entriesOf(object, &map)) return false;
        *out = cocos2d::Value(std::move(map));
        return true;
    }

    bool elementsOf(JS::HandleObject array, cocos2d::ValueVector* out) {
        uint32_t length = 0;
        if (!JS::GetArrayLength(cx_, array, &length)) return fail();
        if (!conversion::checkCopyLength(cx_, length)) return refuse("an array too long");
        JS::RootedValue element(cx_);
        for (uint32_t index = 0; index < length; ++index) {
            keys_.push_back("[" + std::to_string(index) + "]");
            if (!JS_GetElement(cx_, array, index, &element)) return fail();
            cocos2d::Value item;
            if (!valueOf(element, &item)) return false;
            out->push_back(std::move(item));
            keys_.pop_back();
        }
        return true;
    }

    // Every own enumerable property, a name that is an index included.
    bool entriesOf(JS::HandleObject object, cocos2d::ValueMap* out) {
        JS::Rooted<JS::IdVector> ids(cx_, JS::IdVector(cx_));
        if (!JS_Enumerate(cx_, object, &ids)) return fail();
        JS::RootedId id(cx_);
        JS::RootedValue value(cx_);
        for (size_t i = 0; i < ids.length(); ++i) {
            id = ids[i];
            if (id.isSymbol()) continue;
            std::string key;
            if (!keyOf(id, &key)) return refuse("a property whose name cannot be read");
            keys_.push_back("\"" + key + "\"");
            if (!JS_GetPropertyById(cx_, object, id, &value)) return fail();
            cocos2d::Value item;
            if (!valueOf(value, &item)) return false;
            out->emplace(std::move(key), std::move(item));
            keys_.pop_back();
        }
        return true;
    }

    bool keyOf(JS::HandleId id, std::string* key) {
        if (id.isInt()) {
            *key = std::to_string(id.toInt());
            return true;
        }
        return scriptTextOf(cx_, id.toString(), key);
    }

    // The script threw: its exception stays pending; false always.
    bool fail() {
        threw_ = true;
        return false;
    }

    // Names the value at the current path; false always.
    bool refuse(const char* what) {
        JS_ClearPendingException(cx_);
        std::string where;
        for (const std::string& key : keys_) where += (where.empty() ? "" : " > ") + key;
        unheld_ = (where.empty() ? std::string("the top") : "the value at " + where) + " is " + what;
        return false;
    }

    JSContext* cx_;
    ContainerPath path_;
    std::vector<std::string> keys_;
    std::string unheld_;
    bool threw_ = false;
};

} // namespace

bool jsval_to_ValueMap_exact(JSContext* cx, JS::HandleValue v, cocos2d::ValueMap* out, std::string* unheld) {
    if (v.isNullOrUndefined()) return true;
    JS::RootedObject object(cx);
    if (!conversion::objectOf(cx, v, &object)) return false;
    ListConversion conversion(cx);
    if (conversion.mapOf(object, out)) return true;
    if (conversion.threw()) return false;
    if (unheld) *unheld = conversion.unheld();
    return true;
}
