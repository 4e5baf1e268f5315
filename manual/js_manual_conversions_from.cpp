// Native-to-script conversions of scalars, strings and records.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "NumberStores.h"
#include "base/UTF8.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <js/String.h>
#include <memory>

using conversion::PlainObjectBuilder;

JS::Value jsval_from_int32_t(JSContext* cx, int32_t number) {
    return JS::Int32Value(number);
}

JS::Value jsval_from_ssize_t(JSContext* cx, ssize_t number) {
    return jsval_from_int32_t(cx, static_cast<int32_t>(number));
}

JS::Value jsval_from_c_handle(JSContext* cx, void* handle) {
    return JS::NumberValue(static_cast<double>(reinterpret_cast<uintptr_t>(handle)));
}

JS::Value jsval_from_uint32_t(JSContext* cx, uint32_t number) {
    return JS::NumberValue(number);
}

JS::Value jsval_from_unsigned_short(JSContext* cx, unsigned short number) {
    return JS::Int32Value(number);
}

JS::Value jsval_from_long_long(JSContext* cx, long long number) {
    char text[128];
    std::snprintf(text, sizeof text, "%lld", number);
    JSString* string = JS_NewStringCopyZ(cx, text);
    if (string) return JS::StringValue(string);
    JS_ClearPendingException(cx);
    return JS::NullValue();
}

JS::Value jsval_from_c_string(JSContext* cx, const char* text, int length) {
    if (!text) return JS::NullValue();
    const size_t byteCount = length == -1 ? std::strlen(text) : static_cast<size_t>(length);
    conversion::HostRealm realm;
    if (!realm.entered() || length < -1 || byteCount > INT_MAX) return JS::NullValue();
    JSString* string = nullptr;
    if (byteCount == 0) {
        string = JS_NewStringCopyZ(cx, "");
    } else {
        int units = 0;
        std::unique_ptr<char16_t[]> utf16(cocos2d::cc_utf8_to_utf16(text, static_cast<int>(byteCount), &units));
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
    if (text.size() > INT_MAX) return JS::NullValue();
    return jsval_from_c_string(cx, text.c_str(), static_cast<int>(text.size()));
}

JS::Value jsval_from_Vec2(JSContext* cx, const cocos2d::Vec2& v) {
    return PlainObjectBuilder(cx).addNumber("x", v.x).addNumber("y", v.y).result();
}

JS::Value jsval_from_Point(JSContext* cx, const cocos2d::Vec2& v) {
    return jsval_from_Vec2(cx, v);
}

JS::Value jsval_from_Size(JSContext* cx, const cocos2d::Size& v) {
    return PlainObjectBuilder(cx).addNumber("width", v.width).addNumber("height", v.height).result();
}

JS::Value jsval_from_Rect(JSContext* cx, const cocos2d::Rect& v) {
    return PlainObjectBuilder(cx)
        .addNumber("x", v.origin.x)
        .addNumber("y", v.origin.y)
        .addNumber("width", v.size.width)
        .addNumber("height", v.size.height)
        .result();
}

JS::Value jsval_from_Vec3(JSContext* cx, const cocos2d::Vec3& v) {
    return PlainObjectBuilder(cx).addNumber("x", v.x).addNumber("y", v.y).addNumber("z", v.z).result();
}

JS::Value jsval_from_Quaternion(JSContext* cx, const cocos2d::Quaternion& v) {
    return PlainObjectBuilder(cx)
        .addNumber("x", v.x)
        .addNumber("y", v.y)
        .addNumber("z", v.z)
        .addNumber("w", v.w)
        .result();
}

JS::Value jsval_from_AffineTransform(JSContext* cx, const cocos2d::AffineTransform& v) {
    return PlainObjectBuilder(cx)
        .addNumber("a", v.a)
        .addNumber("b", v.b)
        .addNumber("c", v.c)
        .addNumber("d", v.d)
        .addNumber("tx", v.tx)
        .addNumber("ty", v.ty)
        .result();
}

JS::Value jsval_from_Acceleration(JSContext* cx, const cocos2d::Acceleration& v) {
    conversion::HostRealm realm;
    if (!realm.entered()) return JS::NullValue();
    return PlainObjectBuilder(cx)
        .addNumber("x", v.x)
        .addNumber("y", v.y)
        .addNumber("z", v.z)
        .addNumber("timestamp", v.timestamp)
        .result();
}

JS::Value jsval_from_BlendFunc(JSContext* cx, const cocos2d::BlendFunc& v) {
    return PlainObjectBuilder(cx).addUnsigned("src", v.src).addUnsigned("dst", v.dst).result();
}

JS::Value jsval_from_Color3B(JSContext* cx, const cocos2d::Color3B& v) {
    return PlainObjectBuilder(cx).addInt("r", v.r).addInt("g", v.g).addInt("b", v.b).result();
}

JS::Value jsval_from_Color4B(JSContext* cx, const cocos2d::Color4B& v) {
    return PlainObjectBuilder(cx).addInt("r", v.r).addInt("g", v.g).addInt("b", v.b).addInt("a", v.a).result();
}

JS::Value jsval_from_Color4F(JSContext* cx, const cocos2d::Color4F& v) {
    auto scaled = [](float component) { return numberstore::toInt32(component * 255.0f); };
    return PlainObjectBuilder(cx)
        .addInt("r", scaled(v.r))
        .addInt("g", scaled(v.g))
        .addInt("b", scaled(v.b))
        .addInt("a", scaled(v.a))
        .result();
}

JS::Value jsval_from_MeshVertexAttrib(JSContext* cx, const cocos2d::MeshVertexAttrib& v) {
    return PlainObjectBuilder(cx)
        .addInt("size", v.size)
        .addUnsigned("type", v.type)
        .addInt("vertexAttrib", v.vertexAttrib)
        .addInt("attribSizeBytes", v.attribSizeBytes)
        .result();
}

JS::Value jsval_from_c_class(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* jsClass) {
    if (JSObject* existing = jsb_object_from_c_handle(handle)) return JS::ObjectValue(*existing);
    JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, jsClass, proto));
    if (!object) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    jsb_attach_c_proxy(object, handle, 1);
    jsb_register_c_handle(object, handle);
    return JS::ObjectValue(*object);
}
