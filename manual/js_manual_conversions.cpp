// Script-to-native conversions of numbers and strings.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "JSStringHolder.h"
#include "NumberStores.h"
#include "ScriptText.h"
#include "base/LegacyString.h"

#include <cmath>
#include <cstdlib>
#include <js/CharacterEncoding.h>

using conversion::toNumber;

namespace {

// The number rule with NaN refused.
bool toNumberNotNaN(JSContext* cx, JS::HandleValue v, double* out) {
    // On success toNumber has already stored into *out, so a NaN refusal still leaves NaN there.
    // Callers therefore pass a local double and store into their own out only after this returns
    // true.
    return toNumber(cx, v, out) && !std::isnan(*out);
}

// The value's string form, reported in the binding form under the
// converter's name when there is none.
JSString* stringFormOrReport(JSContext* cx, JS::HandleValue v, const char* function, const char* message) {
    // The returned pointer is not rooted. A caller must root it, or use it up before anything that
    // can trigger a collection.
    JSString* string = conversion::toString(cx, v);
    if (!string) JSB_REPORT(cx, function, "%s", message);
    return string;
}

} // namespace

bool jsval_to_int32_t(JSContext* cx, JS::HandleValue v, int32_t* out) {
    double number = 0.0;
    if (!toNumberNotNaN(cx, v, &number)) return false;
    *out = numberstore::toInt32(number);
    return true;
}

bool jsval_to_signed_int(JSContext* cx, JS::HandleValue v, int* out) {
    return jsval_to_int32_t(cx, v, out);
}

bool jsval_to_unsigned_int(JSContext* cx, JS::HandleValue v, unsigned int* out) {
    int32_t number = 0;
    // Converting through the signed local first means a refusal returns before out is written.
    if (!jsval_to_int32_t(cx, v, &number)) return false;
    *out = static_cast<unsigned int>(number);
    return true;
}

bool jsval_to_uint32_t(JSContext* cx, JS::HandleValue v, uint32_t* out) {
    double number = 0.0;
    if (!toNumberNotNaN(cx, v, &number)) return false;
    *out = numberstore::toUint32(number);
    return true;
}

bool jsval_to_uint16_t(JSContext* cx, JS::HandleValue v, uint16_t* out) {
    double number = 0.0;
    if (!toNumberNotNaN(cx, v, &number)) return false;
    *out = numberstore::toLow16(number);
    return true;
}

bool jsval_to_unsigned_short(JSContext* cx, JS::HandleValue v, unsigned short* out) {
    return jsval_to_uint16_t(cx, v, out);
}

bool jsval_to_ssize_t(JSContext* cx, JS::HandleValue v, ssize_t* out) {
    // The zero matters: the result is stored without testing converted, so a refused value leaves
    // 0 in out.
    int32_t number = 0;
    const bool converted = jsval_to_int32_t(cx, v, &number);
    *out = number;
    return converted;
}

bool jsval_to_c_handle(JSContext* cx, JS::HandleValue v, void** out) {
    double number = 0.0;
    if (!toNumberNotNaN(cx, v, &number)) return false;
    *out = reinterpret_cast<void*>(numberstore::toAddress(number));
    return true;
}

bool jsval_to_size_t(JSContext* cx, JS::HandleValue v, size_t* out) {
    if (!out) return false;
    int32_t number = 0;
    // An int value skips the number rule, which would give the same number. Either way the result
    // is widened through ssize_t, so the sign is extended before the bits are read as unsigned.
    if (v.isInt32()) {
        number = v.toInt32();
    } else if (!jsval_to_int32_t(cx, v, &number)) {
        return false;
    }
    *out = static_cast<size_t>(static_cast<ssize_t>(number));
    return true;
}

bool jsval_to_raw_pointer(JSContext* cx, JS::HandleValue v, void** out) {
    *out = v.isNumber() ? reinterpret_cast<void*>(numberstore::toAddress(v.toNumber())) : nullptr;
    return true;
}

bool jsval_to_long_long(JSContext* cx, JS::HandleValue v, long long* out) {
    // Rooted because the encoding below allocates and may start a collection while the string is
    // still needed.
    JS::RootedString string(cx, stringFormOrReport(cx, v, "jsval_to_long_long", "Error converting value to string"));
    if (!string) return false;
    JS::UniqueChars text = JS_EncodeStringToLatin1(cx, string);
    if (!text) {
        JSB_REPORT(cx, "jsval_to_long_long", "Error encoding string");
        return false;
    }
    *out = std::strtoll(text.get(), nullptr, 10);
    return true;
}

bool jsval_to_alpha(JSContext* cx, JS::HandleValue v, int32_t* out) {
    // The object and the property value are rooted because a getter on "a", or the valueOf of what
    // it returns, can run script code and collect.
    JS::RootedObject object(cx);
    if (!conversion::objectOf(cx, v, &object)) return false;
    JS::RootedValue alpha(cx);
    // An undefined property has to be refused here: the number rule would turn it into NaN, and
    // with no NaN test below it would be stored as -2147483648. A property holding 'abc' does take
    // that path.
    if (!JS_GetProperty(cx, object, "a", &alpha) || alpha.isUndefined()) return false;
    double number = 0.0;
    if (!toNumber(cx, alpha, &number)) return false;
    *out = numberstore::toInt32(number);
    return true;
}

bool jsval_to_string(JSContext* cx, JS::HandleValue v, std::string* out) {
    // Testing the type first keeps objects out, so no script toString or valueOf runs from here.
    if (!v.isString() && !v.isNumber()) return false;
    JSString* string = conversion::toString(cx, v);
    if (!string) return false;
    // Every character, NUL included.
    JSLinearString* linear = JS_EnsureLinearString(cx, string);
    if (!linear) {
        out->clear();
        return true;
    }
    // The text is measured first, then written: "aé" needs 3 bytes for its 2 characters. linear is
    // unrooted, which holds because neither call takes a context and so cannot collect.
    std::string text(JS::GetDeflatedUTF8StringLength(linear), '\0');
    // The call returns the number of bytes written, and the resize trims the buffer to that.
    text.resize(JS::DeflateStringToUTF8Buffer(linear, mozilla::Span<char>(text.data(), text.size())));
    *out = std::move(text);
    return true;
}

bool jsval_to_string_exact(JSContext* cx, JS::HandleValue v, std::string* out) {
    if (!v.isString() && !v.isNumber()) return false;
    JSString* string = conversion::toString(cx, v);
    // The text is built in a local and moved out only on success, so a failed read leaves the
    // caller's string as it was.
    std::string text;
    if (!string || !scriptTextOf(cx, string, &text)) return false;
    *out = std::move(text);
    return true;
}

bool jsval_to_charptr(JSContext* cx, JS::HandleValue v, const char** out) {
    JSString* string = stringFormOrReport(cx, v, "jsval_to_charptr", "invalid string");
    if (!string) return false;
    // The JSStringHolder is a temporary that ends with this statement, so the pointer handed out
    // comes from kept and not from the holder.
    cocos2d::__String* kept = cocos2d::__String::create(JSStringHolder(string).utf8());
    if (!kept) {
        JSB_REPORT(cx, "jsval_to_charptr", "Error creating string from UTF8");
        return false;
    }
    *out = kept->getCString();
    return true;
}
