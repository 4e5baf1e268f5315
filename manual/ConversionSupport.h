#pragma once

#include "BindingReport.h"

#include <jsapi.h>
#include <js/PropertyAndElement.h>
#include <mozilla/Maybe.h>
#include <string>

// The conversion units report under the one source unit they were split from.
constexpr char unitSourcePath[] = "..\\manual\\js_manual_conversions.cpp";

// Pieces that the value conversions share.
namespace conversion {

// The number rule: an int or a double value as it is, anything else through
// ToNumber (which may run script code). False when that threw; the exception
// stays pending.
bool toNumber(JSContext* cx, JS::HandleValue value, double* out);

// The string form of a value: a string itself, anything else through ToString
// (which may run script code); null when that threw.
JSString* toString(JSContext* cx, JS::HandleValue value);

// An object value as an object; false for every other value.
bool objectOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out);

// Any value's object form (a number or a string gives its wrapper). Null and
// undefined have none: reported in the binding form as "Not a valid JS
// object", raised through the host's context.
bool objectFormOrReport(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out, const char* function);

// An array value as an object; false for every other value.
bool arrayObjectOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out);

// An array value as an object with its length; false for every other value.
bool arrayOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out, uint32_t* length);

// Calls `visit(index, element)` for each index of an array in order. Stops
// with false as soon as a fetch fails (a getter or a Proxy trap threw: the
// exception stays pending) or visit returns false.
template <class Visit>
bool forEachElement(JSContext* cx, JS::HandleObject array, uint32_t length, Visit visit) {
    JS::RootedValue element(cx);
    for (uint32_t index = 0; index < length; ++index) {
        if (!JS_GetElement(cx, array, index, &element)) return false;
        if (!visit(index, JS::HandleValue(element))) return false;
    }
    return true;
}

// Reads the named properties of an object as numbers: all fetched in order,
// then all converted in order by the number rule. False at the first
// failure, with the exception pending.
bool readNumbers(JSContext* cx, JS::HandleObject object, const char* const* names, size_t count, double* out);

// A script-chosen length about to decide an allocation: false, with a script
// error raised, when it is beyond any list the engine takes (a sparse array
// can claim a length of 4294967295 with no elements at all).
bool checkCopyLength(JSContext* cx, uint32_t length);

// The script containers being converted, outermost first. A nested
// container is entered only when it is not already on the path (a structure
// that contains itself would never end) and the native stack has room for
// one more level; otherwise it is left out, with no exception pending.
class ContainerPath {
public:
    explicit ContainerPath(JSContext* cx) : cx_(cx), objects_(cx) {}

    // Holds one container on the path for its lifetime.
    class Step {
    public:
        Step(ContainerPath& path, JS::HandleObject container) : path_(path), entered_(path.enter(container)) {}
        ~Step() {
            if (entered_) path_.objects_.popBack();
        }
        bool entered() const { return entered_; }

    private:
        ContainerPath& path_;
        bool entered_;
    };

private:
    bool enter(JS::HandleObject container);

    JSContext* cx_;
    JS::RootedObjectVector objects_;
};

// The host's context inside the host global's realm, for the converters that
// make their script values there. Not entered when the host has no global.
class HostRealm {
public:
    HostRealm();
    bool entered() const { return realm_.isSome(); }

private:
    mozilla::Maybe<JSAutoRealm> realm_;
};

// Makes a plain object and defines its properties in the order they are
// added, each enumerable and permanent. Every definition is attempted; the
// result is null when making the object or any definition failed.
class PlainObjectBuilder {
public:
    explicit PlainObjectBuilder(JSContext* cx);

    PlainObjectBuilder& add(const char* name, JS::HandleValue value);
    // A number: an int value when it is a whole number that fits, else a double.
    PlainObjectBuilder& addNumber(const char* name, double value);
    PlainObjectBuilder& addBool(const char* name, bool value);

    JS::Value result();

private:
    JSContext* cx_;
    JS::RootedObject object_;
    bool complete_;
};

// Fills a new array element by element from index 0. A failed store ends
// the filling; the array made so far stays the result.
class ArrayFiller {
public:
    ArrayFiller(JSContext* cx, size_t length);

    void append(JS::HandleValue value);

    // The array, or null when it could not be made.
    JS::Value result() const;

private:
    JSContext* cx_;
    JS::RootedObject array_;
    uint32_t next_ = 0;
    bool filling_;
};

// Stores a value under a UTF-8 property name by ordinary assignment; the
// outcome of the store is ignored (and leaves no exception behind).
void assignProperty(JSContext* cx, JS::HandleObject object, const std::string& name, JS::HandleValue value);

// Makes a value an own enumerable property under a UTF-8 name, whatever the
// object's prototype holds under that name (a setter, "__proto__"); the
// outcome is ignored (and leaves no exception behind).
void defineOwnProperty(JSContext* cx, JS::HandleObject object, const std::string& name, JS::HandleValue value);

// The array objects that carry a map's entries as named properties bear a
// mark that no enumeration shows (a property under the registered symbol
// "cc.ValueMap"), so that such an object converts back to a map.
void markAsMap(JSContext* cx, JS::HandleObject holder);
// False too when the test fails (no exception is left behind).
bool isMarkedAsMap(JSContext* cx, JS::HandleObject object);

} // namespace conversion
