// Native-to-script conversions of scalars, strings and records.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "NumberStores.h"
#include "ScriptText.h"
#include "base/UTF8.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <js/String.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// A plain object of numbers. Every member type converts to double exactly,
// and whole numbers become int values, so floats are widened, unsigned
// values keep their exact value and bytes stay ints.
JS::Value numberRecord(JSContext* cx, std::initializer_list<std::pair<const char*, double>> members) {
    conversion::PlainObjectBuilder builder(cx);
    for (const auto& member : members) builder.addNumber(member.first, member.second);
    return builder.result();
}

} // namespace

JS::Value jsval_from_int32_t(JSContext* cx, int32_t number) {
    return JS::Int32Value(number);
}

// On a target where ssize_t has 64 bits the cast keeps only the low 32, so 4294967297 comes out as
// 1. Callers need counts and indexes within the int32 range.
JS::Value jsval_from_ssize_t(JSContext* cx, ssize_t number) {
    return jsval_from_int32_t(cx, static_cast<int32_t>(number));
}

// The address travels as a script number. A double holds whole numbers exactly up to 2^53, so an
// address beyond that would lose its low bits.
JS::Value jsval_from_c_handle(JSContext* cx, void* handle) {
    return JS::NumberValue(static_cast<double>(reinterpret_cast<intptr_t>(handle)));
}

JS::Value jsval_from_uint32_t(JSContext* cx, uint32_t number) {
    // NumberValue falls back to a double above INT32_MAX, so 4294967295 stays positive; Int32Value
    // would turn it into -1.
    return JS::NumberValue(number);
}

JS::Value jsval_from_unsigned_short(JSContext* cx, unsigned short number) {
    return JS::Int32Value(number);
}

// Gives decimal text rather than a number, because a double cannot hold every 64-bit integer:
// 9007199254740993 would become 9007199254740992. Scripts therefore receive a string, or null when
// it cannot be allocated.
JS::Value jsval_from_long_long(JSContext* cx, long long number) {
    char text[128];
    std::snprintf(text, sizeof text, "%lld", number);
    JSString* string = JS_NewStringCopyZ(cx, text);
    if (string) return JS::StringValue(string);
    JS_ClearPendingException(cx);
    return JS::NullValue();
}

// A length of -1 means the text is NUL-terminated and gets measured; any other negative length
// gives null. Failures also give null with no exception left pending, so callers cannot tell them
// from a null text.
JS::Value jsval_from_c_string(JSContext* cx, const char* text, int length) {
    if (!text) return JS::NullValue();
    const size_t byteCount = length == -1 ? std::strlen(text) : static_cast<size_t>(length);
    conversion::HostRealm realm;
    // A length below -1 has already wrapped to a huge byteCount, but it is refused here before any
    // byte is read. The INT_MAX bound keeps the cast to int below lossless.
    if (!realm.entered() || length < -1 || byteCount > INT_MAX) return JS::NullValue();
    JSString* string = nullptr;
    // Empty text is handled apart because the branch below takes zero units as a failed conversion
    // and would return null instead of "".
    if (byteCount == 0) {
        string = JS_NewStringCopyZ(cx, "");
    } else {
        int units = 0;
        std::unique_ptr<char16_t[]> utf16(cocos2d::cc_utf8_to_utf16(text, static_cast<int>(byteCount), &units));
        // The count is in UTF-16 units, not characters: a four-byte UTF-8 sequence yields two. The
        // engine copies the units, so the buffer can be freed on leaving the block.
        if (utf16 && units > 0) string = JS_NewUCStringCopyN(cx, utf16.get(), units);
    }
    if (string) return JS::StringValue(string);
    JS_ClearPendingException(cx);
    return JS::NullValue();
}

JS::Value jsval_from_charptr(JSContext* cx, const char* text) {
    return jsval_from_c_string(cx, text, -1);
}

JS::Value jsval_from_string(JSContext* cx, const std::string& text) {
    // Without this check a size of 4294967295 would be cast to -1 and be taken as a request to
    // measure the text.
    if (text.size() > INT_MAX) return JS::NullValue();
    return jsval_from_c_string(cx, text.c_str(), static_cast<int>(text.size()));
}

// Hands the bytes and their count to newStringFromScriptText instead of the UTF-16 converter, so
// the INT_MAX limit of jsval_from_string does not apply here.
JS::Value jsval_from_string_exact(JSContext* cx, const std::string& text) {
    conversion::HostRealm realm;
    if (!realm.entered()) return JS::NullValue();
    JSString* string = newStringFromScriptText(cx, text.data(), text.size());
    if (string) return JS::StringValue(string);
    JS_ClearPendingException(cx);
    return JS::NullValue();
}

JS::Value jsval_from_Vec2(JSContext* cx, const cocos2d::Vec2& v) {
    return numberRecord(cx, {{"x", v.x}, {"y", v.y}});
}

JS::Value jsval_from_Point(JSContext* cx, const cocos2d::Vec2& v) {
    return jsval_from_Vec2(cx, v);
}

JS::Value jsval_from_Size(JSContext* cx, const cocos2d::Size& v) {
    return numberRecord(cx, {{"width", v.width}, {"height", v.height}});
}

JS::Value jsval_from_Rect(JSContext* cx, const cocos2d::Rect& v) {
    return numberRecord(cx, {{"x", v.origin.x}, {"y", v.origin.y}, {"width", v.size.width}, {"height", v.size.height}});
}

JS::Value jsval_from_Vec3(JSContext* cx, const cocos2d::Vec3& v) {
    return numberRecord(cx, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

JS::Value jsval_from_Quaternion(JSContext* cx, const cocos2d::Quaternion& v) {
    return numberRecord(cx, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}

JS::Value jsval_from_AffineTransform(JSContext* cx, const cocos2d::AffineTransform& v) {
    return numberRecord(cx, {{"a", v.a}, {"b", v.b}, {"c", v.c}, {"d", v.d}, {"tx", v.tx}, {"ty", v.ty}});
}

JS::Value jsval_from_Acceleration(JSContext* cx, const cocos2d::Acceleration& v) {
    // The realm object has to stay in scope until numberRecord has built the result.
    conversion::HostRealm realm;
    if (!realm.entered()) return JS::NullValue();
    return numberRecord(cx, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"timestamp", v.timestamp}});
}

JS::Value jsval_from_BlendFunc(JSContext* cx, const cocos2d::BlendFunc& v) {
    return numberRecord(cx, {{"src", v.src}, {"dst", v.dst}});
}

JS::Value jsval_from_Color3B(JSContext* cx, const cocos2d::Color3B& v) {
    return numberRecord(cx, {{"r", v.r}, {"g", v.g}, {"b", v.b}});
}

JS::Value jsval_from_Color4B(JSContext* cx, const cocos2d::Color4B& v) {
    return numberRecord(cx, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
}

JS::Value jsval_from_Color4F(JSContext* cx, const cocos2d::Color4F& v) {
    // Maps 1.0 to 255 without clamping, so a component of 2.0 gives 510.
    auto scaled = [](float component) { return numberstore::toInt32(component * 255.0f); };
    return numberRecord(cx, {{"r", scaled(v.r)}, {"g", scaled(v.g)}, {"b", scaled(v.b)}, {"a", scaled(v.a)}});
}

JS::Value jsval_from_MeshVertexAttrib(JSContext* cx, const cocos2d::MeshVertexAttrib& v) {
    return numberRecord(cx, {{"size", v.size},
                             {"type", v.type},
                             {"vertexAttrib", v.vertexAttrib},
                             {"attribSizeBytes", v.attribSizeBytes}});
}

// Keeps one script object per handle: a handle already registered gets its existing object back,
// and proto and jsClass are then ignored. A new object is attached and registered only once its
// creation has succeeded, so a failure leaves no entry behind.
JS::Value jsval_from_c_class(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* jsClass) {
    if (JSObject* existing = jsb_object_from_c_handle(handle)) return JS::ObjectValue(*existing);
    JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, jsClass, proto));
    if (!object) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    jsb_attach_c_proxy(object, handle, 1);
    // This registration is what lets the lookup at the top find the object on the next call with
    // the same handle.
    jsb_register_c_handle(object, handle);
    return JS::ObjectValue(*object);
}
