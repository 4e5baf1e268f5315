// Script-to-native conversions of fixed records and of C-structure objects.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "NumberStores.h"

#include <cmath>
#include <js/Array.h>

using numberstore::toFloat;

namespace {

// Whether a NaN component makes the whole record fail. Vec3, Vec4 and Quaternion refuse it; the
// other records that go through convertRecord accept it.
enum class NaN { accepted, refused };

// The record rule: the named properties of an object value, all fetched and
// then all converted by the number rule, handed to `store` unless the rule
// refuses them.
template <size_t N, class Store>
bool convertRecord(JSContext* cx, JS::HandleValue v, const char* const (&names)[N], NaN rule, Store store) {
    // N is deduced from the names, so the buffer and the count passed to readNumbers cannot
    // disagree: jsval_to_Rect gives four names and gets four numbers, with names[i] landing in
    // numbers[i].
    JS::RootedObject object(cx);
    double numbers[N];
    if (!conversion::objectOf(cx, v, &object) || !conversion::readNumbers(cx, object, names, N, numbers)) return false;
    for (double number : numbers) {
        // NaN alone is refused here, and an infinity passes. This check raises no exception of its
        // own; the caller learns of it from the false result.
        if (rule == NaN::refused && std::isnan(number)) return false;
    }
    // `store` is the one place that writes the caller's record, and it runs after the last check.
    // On failure the record therefore keeps what it held before.
    store(numbers);
    return true;
}

// Reads the named properties of an object value into 3D vectors: all
// fetched first, then each converted by jsval_to_Vec3.
template <size_t N>
bool readVectors(JSContext* cx, JS::HandleValue v, const char* const (&names)[N], cocos2d::Vec3 (&vectors)[N]) {
    JS::RootedObject object(cx);
    if (!conversion::objectOf(cx, v, &object)) return false;
    // The fetched values are rooted together, because a getter run for a later name may allocate
    // and set off a collection while the earlier ones wait to be converted.
    JS::RootedValueArray<N> values(cx);
    for (size_t i = 0; i < N; ++i) {
        if (!JS_GetProperty(cx, object, names[i], values[i])) return false;
    }
    for (size_t i = 0; i < N; ++i) {
        // A failure here may leave some of the vectors filled. jsval_to_OBB and jsval_to_Ray pass
        // a local array for that reason and copy from it after success.
        if (!jsval_to_Vec3(cx, values[i], &vectors[i])) return false;
    }
    return true;
}

} // namespace

bool jsval_to_Vec2(JSContext* cx, JS::HandleValue v, cocos2d::Vec2* out) {
    // The order of the names is the order in which the lambda reads `n`. A name that is added or
    // moved needs the matching index changed with it, here and in the records below.
    static const char* const names[] = {"x", "y"};
    return convertRecord(cx, v, names, NaN::accepted,
                         [out](const double* n) { out->set(toFloat(n[0]), toFloat(n[1])); });
}

bool jsval_to_Point(JSContext* cx, JS::HandleValue v, cocos2d::Vec2* out) {
    return jsval_to_Vec2(cx, v, out);
}

bool jsval_to_CCPoint(JSContext* cx, JS::HandleValue v, cocos2d::Vec2* out) {
    JS::RootedObject object(cx);
    // Differs from jsval_to_Vec2 in how the object is obtained: this step is given the function's
    // name for its report. The reading and storing of x and y are the same.
    if (!conversion::objectFormOrReport(cx, v, &object, "jsval_to_CCPoint")) return false;
    static const char* const names[] = {"x", "y"};
    double n[2];
    if (!conversion::readNumbers(cx, object, names, 2, n)) return false;
    out->set(toFloat(n[0]), toFloat(n[1]));
    return true;
}

bool jsval_to_Size(JSContext* cx, JS::HandleValue v, cocos2d::Size* out) {
    static const char* const names[] = {"width", "height"};
    return convertRecord(cx, v, names, NaN::accepted,
                         [out](const double* n) { out->setSize(toFloat(n[0]), toFloat(n[1])); });
}

bool jsval_to_Rect(JSContext* cx, JS::HandleValue v, cocos2d::Rect* out) {
    static const char* const names[] = {"x", "y", "width", "height"};
    return convertRecord(cx, v, names, NaN::accepted, [out](const double* n) {
        out->setRect(toFloat(n[0]), toFloat(n[1]), toFloat(n[2]), toFloat(n[3]));
    });
}

bool jsval_to_Vec3(JSContext* cx, JS::HandleValue v, cocos2d::Vec3* out) {
    static const char* const names[] = {"x", "y", "z"};
    // The refusal reaches further than this type, since readVectors converts its members here: a
    // NaN in one axis of an OBB makes the whole box fail.
    return convertRecord(cx, v, names, NaN::refused,
                         [out](const double* n) { out->set(toFloat(n[0]), toFloat(n[1]), toFloat(n[2])); });
}

bool jsval_to_Vec4(JSContext* cx, JS::HandleValue v, cocos2d::Vec4* out) {
    static const char* const names[] = {"x", "y", "z", "w"};
    return convertRecord(cx, v, names, NaN::refused, [out](const double* n) {
        *out = cocos2d::Vec4(toFloat(n[0]), toFloat(n[1]), toFloat(n[2]), toFloat(n[3]));
    });
}

bool jsval_to_Quaternion(JSContext* cx, JS::HandleValue v, cocos2d::Quaternion* out) {
    static const char* const names[] = {"x", "y", "z", "w"};
    return convertRecord(cx, v, names, NaN::refused, [out](const double* n) {
        out->set(toFloat(n[0]), toFloat(n[1]), toFloat(n[2]), toFloat(n[3]));
    });
}

bool jsval_to_Color3B(JSContext* cx, JS::HandleValue v, cocos2d::Color3B* out) {
    static const char* const names[] = {"r", "g", "b"};
    return convertRecord(cx, v, names, NaN::accepted, [out](const double* n) {
        *out = cocos2d::Color3B(numberstore::toByte(n[0]), numberstore::toByte(n[1]), numberstore::toByte(n[2]));
    });
}

bool jsval_to_Color4B(JSContext* cx, JS::HandleValue v, cocos2d::Color4B* out) {
    static const char* const names[] = {"r", "g", "b", "a"};
    return convertRecord(cx, v, names, NaN::accepted, [out](const double* n) {
        *out = cocos2d::Color4B(numberstore::toByte(n[0]), numberstore::toByte(n[1]), numberstore::toByte(n[2]),
                                numberstore::toByte(n[3]));
    });
}

bool jsval_to_Color4F(JSContext* cx, JS::HandleValue v, cocos2d::Color4F* out) {
    static const char* const names[] = {"r", "g", "b", "a"};
    // Scales channels from 0..255 down to 0..1: 255 gives 1.0 and 51 gives 0.2. Nothing is
    // clamped, so 510 gives 2.0, and a script that passes 1 for full strength gets about 0.004.
    auto unit = [](double component) { return toFloat(component) / 255.0f; };
    return convertRecord(cx, v, names, NaN::accepted, [out, unit](const double* n) {
        *out = cocos2d::Color4F(unit(n[0]), unit(n[1]), unit(n[2]), unit(n[3]));
    });
}

bool jsval_to_BlendFunc(JSContext* cx, JS::HandleValue v, cocos2d::BlendFunc* out) {
    static const char* const names[] = {"src", "dst"};
    return convertRecord(cx, v, names, NaN::accepted, [out](const double* n) {
        // Both factors are stored as unsigned 32-bit integers, the form in which OpenGL takes its
        // enum values.
        out->src = numberstore::toUint32(n[0]);
        out->dst = numberstore::toUint32(n[1]);
    });
}

bool jsval_to_Acceleration(JSContext* cx, JS::HandleValue v, cocos2d::Acceleration* out) {
    static const char* const names[] = {"x", "y", "z", "timestamp"};
    // The numbers stay doubles, without the toFloat used by the vector types, so the timestamp
    // keeps its full precision.
    return convertRecord(cx, v, names, NaN::accepted,
                         [out](const double* n) { *out = cocos2d::Acceleration{n[0], n[1], n[2], n[3]}; });
}

bool jsval_to_AffineTransform(JSContext* cx, JS::HandleValue v, cocos2d::AffineTransform* out) {
    JS::RootedObject object(cx);
    // JS_ValueToObject succeeds for null and undefined but yields a null object, so both tests are
    // needed. Other primitives are wrapped in an object and go on to the property reads.
    if (!JS_ValueToObject(cx, v, &object) || !object) return false;
    static const char* const names[] = {"a", "b", "c", "d", "tx", "ty"};
    double n[6];
    if (!conversion::readNumbers(cx, object, names, 6, n)) return false;
    *out = cocos2d::__CCAffineTransformMake(toFloat(n[0]), toFloat(n[1]), toFloat(n[2]), toFloat(n[3]),
                                            toFloat(n[4]), toFloat(n[5]));
    return true;
}

bool jsval_to_Mat4(JSContext* cx, JS::HandleValue v, cocos2d::Mat4* out) {
    JS::RootedObject array(cx);
    uint32_t length = 0;
    if (!conversion::arrayOf(cx, v, &array, &length)) return false;
    // The length is settled before any element is read, which keeps every index used below within
    // the sixteen components of `m`.
    if (length != 16) {
        jsbRaiseError(cx, "array length error: %u, was expecting 16", length);
        return false;
    }
    return conversion::forEachElement(cx, array, length, [&](uint32_t index, JS::HandleValue element) {
        // The element must already be a number; nothing is converted, so the string "1" is
        // refused.
        if (!element.isNumber()) {
            jsbRaiseError(cx, "not supported type in matrix");
            return false;
        }
        // Components are written as they arrive. If the element at index 5 is refused, the first
        // five have already been replaced, so a caller must not use the matrix after a false
        // result.
        out->m[index] = toFloat(element.toNumber());
        return true;
    });
}

bool jsval_to_OBB(JSContext* cx, JS::HandleValue v, cocos2d::OBB* out) {
    // The order here fixes the indexes used below: members[4] is "extents" and members[5] is
    // "extentX". All eight come from the script object and none is worked out from another, so
    // changing one in script does not update the rest.
    static const char* const names[] = {"center",  "xAxis",   "yAxis",   "zAxis",
                                        "extents", "extentX", "extentY", "extentZ"};
    cocos2d::Vec3 members[8];
    if (!readVectors(cx, v, names, members)) return false;
    out->_center = members[0];
    out->_xAxis = members[1];
    out->_yAxis = members[2];
    out->_zAxis = members[3];
    out->_extents = members[4];
    out->_extentX = members[5];
    out->_extentY = members[6];
    out->_extentZ = members[7];
    return true;
}

bool jsval_to_Ray(JSContext* cx, JS::HandleValue v, cocos2d::Ray* out) {
    static const char* const names[] = {"origin", "direction"};
    cocos2d::Vec3 members[2];
    if (!readVectors(cx, v, names, members)) return false;
    out->set(members[0], members[1]);
    return true;
}

bool jsval_to_c_class(JSContext* cx, JS::HandleValue v, void** handle, CProxyRecord** record) {
    JS::RootedObject object(cx);
    CProxyRecord* proxy = nullptr;
    // The order of the tests matters: the proxy lookup runs once there is a non-null object to
    // look up, and a null proxy means the object has no C structure behind it.
    if (!JS_ValueToObject(cx, v, &object) || !object || !(proxy = jsb_c_proxy_from_object(object))) {
        JSB_REPORT(cx, "jsval_to_c_class", "Error converting jsval to object");
        return false;
    }
    *handle = proxy->handle;
    // A caller that needs just the handle may pass null for `record`. What it gets otherwise is
    // the record itself and not a copy.
    if (record) *record = proxy;
    return true;
}
