/*
 * Holds the shared steps of converting between script and native values. One group reads script
 * values (numbers, strings, arrays, named properties) and mostly leaves a script exception pending
 * on failure. The other builds plain objects and arrays or stores properties, and clears its
 * exceptions, so that a failure shows only as a null, shorter or missing result. ContainerPath
 * bounds the descent into nested containers, and HostRealm enters the realm in which host values
 * are made.
 */
#include "ConversionSupport.h"

#include "ScriptingCore.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/PropertyAndElement.h>
#include <js/String.h>
#include <js/Symbol.h>
#include <js/friend/StackLimits.h>

namespace conversion {

namespace {

// The longest list a converter copies: far beyond any point list, uniform
// array or container that the engine or the game modules take.
constexpr uint32_t longestCopiedLength = 1u << 24;

// Permanent properties can be neither deleted nor reconfigured by scripts, but stay writable, as
// JSPROP_READONLY is not given.
constexpr unsigned enumerablePermanent = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// On failure an exception is left pending, which the callers clear. A name that spells an array
// index, such as "0", becomes an integer id and so addresses that element.
bool idOf(JSContext* cx, const std::string& name, JS::MutableHandleId id) {
    JS::RootedString key(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(name.data(), name.size())));
    return key && JS_StringToId(cx, key, id);
}

// The key of the map mark: the registered symbol "cc.ValueMap".
bool mapMarkId(JSContext* cx, JS::MutableHandleId id) {
    // The symbol registry gives the same symbol for the same name at each call, so a mark set by
    // markAsMap is found again by isMarkedAsMap. A null name skips the lookup.
    JS::RootedString name(cx, JS_AtomizeString(cx, "cc.ValueMap"));
    JS::RootedSymbol symbol(cx, name ? JS::GetSymbolFor(cx, name) : nullptr);
    if (!symbol) return false;
    id.set(JS::PropertyKey::Symbol(symbol));
    return true;
}

} // namespace

bool toNumber(JSContext* cx, JS::HandleValue value, double* out) {
    if (value.isInt32()) {
        *out = value.toInt32();
        return true;
    }
    if (value.isDouble()) {
        *out = value.toDouble();
        return true;
    }
    return JS::ToNumber(cx, value, out);
}

JSString* toString(JSContext* cx, JS::HandleValue value) {
    return value.isString() ? value.toString() : JS::ToString(cx, value);
}

bool objectOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out) {
    // Tested first because JS_ValueToObject would wrap a number or a string instead of refusing
    // it.
    if (!value.isObject()) return false;
    return JS_ValueToObject(cx, value, out) && out;
}

bool objectFormOrReport(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out, const char* function) {
    // This call succeeds with a null object for null and undefined, hence the second test. When it
    // fails, its own exception is pending and nothing more is reported.
    if (!JS_ValueToObject(cx, value, out)) return false;
    if (out) return true;
    JSB_REPORT(ScriptingCore::getInstance()->getContext(), function, "Not a valid JS object");
    return false;
}

bool arrayObjectOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out) {
    bool isArray = false;
    // The call's success and its answer are separate, and both must hold. False can therefore mean
    // a failed check as well as a value that is no array.
    return objectOf(cx, value, out) && JS::IsArrayObject(cx, out, &isArray) && isArray;
}

bool arrayOf(JSContext* cx, JS::HandleValue value, JS::MutableHandleObject out, uint32_t* length) {
    return arrayObjectOf(cx, value, out) && JS::GetArrayLength(cx, out, length);
}

// Two passes, so that all getters run before any conversion can call script code. If the getter of
// the second of two names throws, `out` is untouched; if its conversion throws, out[0] is already
// written. Callers must not use `out` after false.
bool readNumbers(JSContext* cx, JS::HandleObject object, const char* const* names, size_t count, double* out) {
    JS::RootedValueVector values(cx);
    if (!values.resize(count)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!JS_GetProperty(cx, object, names[i], values[i])) return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!toNumber(cx, values[i], &out[i])) return false;
    }
    return true;
}

bool checkCopyLength(JSContext* cx, uint32_t length) {
    // The limit itself passes: 16777216 elements are accepted, 16777217 are refused.
    if (length <= longestCopiedLength) return true;
    JS_ReportAllocationOverflow(cx);
    return false;
}

bool ContainerPath::enter(JS::HandleObject container) {
    js::AutoCheckRecursionLimit recursion(cx_);
    if (!recursion.check(cx_)) {
        JS_ClearPendingException(cx_);
        return false;
    }
    // Compared by identity, and only with the containers still open. A container that appears
    // twice side by side is converted both times, because its first Step has popped it by then;
    // one that appears inside itself is refused.
    for (JSObject* object : objects_) {
        if (object == container) return false;
    }
    if (objects_.append(container)) return true;
    JS_ClearPendingException(cx_);
    return false;
}

HostRealm::HostRealm() {
    ScriptingCore* host = ScriptingCore::getInstance();
    // The realm stays entered until this object is destroyed, so it must outlive the making of the
    // values.
    if (host->getContext() && host->getGlobal()) realm_.emplace(host->getContext(), host->getGlobal());
}

PlainObjectBuilder::PlainObjectBuilder(JSContext* cx) : cx_(cx), object_(cx, JS_NewPlainObject(cx)) {
    complete_ = object_ != nullptr;
}

PlainObjectBuilder& PlainObjectBuilder::add(const char* name, JS::HandleValue value) {
    // A failure is remembered for good, and later adds cannot undo it. Its exception stays pending
    // until result() clears it, so a chain of adds has to end with result().
    if (object_ && !JS_DefineProperty(cx_, object_, name, value, enumerablePermanent)) complete_ = false;
    return *this;
}

PlainObjectBuilder& PlainObjectBuilder::addNumber(const char* name, double value) {
    JS::RootedValue number(cx_, JS::NumberValue(value));
    return add(name, number);
}

PlainObjectBuilder& PlainObjectBuilder::addBool(const char* name, bool value) {
    JS::RootedValue flag(cx_, JS::BooleanValue(value));
    return add(name, flag);
}

JS::Value PlainObjectBuilder::result() {
    if (complete_) return JS::ObjectValue(*object_);
    JS_ClearPendingException(cx_);
    return JS::NullValue();
}

// The array has its full length from the start. If the second store of three fails, the result
// still has length 3, with only index 0 filled.
ArrayFiller::ArrayFiller(JSContext* cx, size_t length) : cx_(cx), array_(cx, JS::NewArrayObject(cx, length)) {
    filling_ = array_ != nullptr;
    if (!filling_) JS_ClearPendingException(cx);
}

void ArrayFiller::append(JS::HandleValue value) {
    if (!filling_) return;
    // The index advances only after a successful store, and the first failure makes later appends
    // do nothing, so the filled elements are an unbroken run from 0.
    if (JS_SetElement(cx_, array_, next_, value)) {
        ++next_;
        return;
    }
    filling_ = false;
    JS_ClearPendingException(cx_);
}

JS::Value ArrayFiller::result() const {
    return array_ ? JS::ObjectValue(*array_) : JS::NullValue();
}

void assignProperty(JSContext* cx, JS::HandleObject object, const std::string& name, JS::HandleValue value) {
    JS::RootedId id(cx);
    if (!idOf(cx, name, &id) || !JS_SetPropertyById(cx, object, id, value)) JS_ClearPendingException(cx);
}

void defineOwnProperty(JSContext* cx, JS::HandleObject object, const std::string& name, JS::HandleValue value) {
    JS::RootedId id(cx);
    // Defined without the permanent or read-only flag, so scripts can still change or delete the
    // property, unlike those of PlainObjectBuilder.
    if (!idOf(cx, name, &id) || !JS_DefinePropertyById(cx, object, id, value, JSPROP_ENUMERATE)) {
        JS_ClearPendingException(cx);
    }
}

void markAsMap(JSContext* cx, JS::HandleObject holder) {
    JS::RootedId mark(cx);
    if (!mapMarkId(cx, &mark) || !JS_DefinePropertyById(cx, holder, mark, JS::TrueHandleValue, JSPROP_READONLY)) {
        JS_ClearPendingException(cx);
    }
}

bool isMarkedAsMap(JSContext* cx, JS::HandleObject object) {
    JS::RootedId mark(cx);
    bool marked = false;
    // Only an own property counts, so an object that merely inherits from a marked one is not a
    // map. The property's presence is the mark; its value is not read.
    if (mapMarkId(cx, &mark) && JS_HasOwnPropertyById(cx, object, mark, &marked)) return marked;
    JS_ClearPendingException(cx);
    return false;
}

} // namespace conversion
