// Script-to-native conversions of typed arrays into data pointers for the
// OpenGL bindings.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "NumberStores.h"

#include <climits>
#include <cstring>
#include <js/Array.h>
#include <js/GCAPI.h>

namespace {

// GL takes counts as int: a longer view hands on only what an int can count.
int glCount(size_t count) {
    // A count of 3000000000 is handed on as 2147483647, where a bare cast could turn it negative.
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

void* viewData(JSObject* view) {
    // The engine asks for this guard as a promise that nothing collects while the pointer is
    // fetched. The guard ends on return, and a small typed array may keep its elements inside the
    // object, so callers must use the pointer before anything can trigger a collection.
    JS::AutoCheckCannotGC noCollection;
    bool shared = false;
    return JS_GetArrayBufferViewData(view, &shared, noCollection);
}

// These are the kinds a plain array can be converted to, since elementBits yields one 32-bit slot
// per element.
bool hasFourByteElements(js::Scalar::Type kind) {
    return kind == js::Scalar::Int32 || kind == js::Scalar::Uint32 || kind == js::Scalar::Float32;
}

// Float64 and Uint8Clamped are among the kinds refused here.
bool isGlDataKind(js::Scalar::Type kind) {
    return kind == js::Scalar::Int8 || kind == js::Scalar::Uint8 || kind == js::Scalar::Int16 ||
           kind == js::Scalar::Uint16 || hasFourByteElements(kind);
}

// One number stored the way an element of the kind holds it.
uint32_t elementBits(double number, js::Scalar::Type kind) {
    if (kind == js::Scalar::Uint32) return numberstore::toUint32(number);
    // The cast keeps the bit pattern: -1 is stored as 0xFFFFFFFF, which reads back as -1 through
    // an int32 pointer.
    if (kind == js::Scalar::Int32) return static_cast<uint32_t>(numberstore::toInt32(number));
    const float single = numberstore::toFloat(number);
    uint32_t bits = 0;
    // Copies the bits of the float and not its value: 1.0f becomes 0x3F800000, where a cast to an
    // integer would store 1.
    std::memcpy(&bits, &single, sizeof bits);
    return bits;
}

constexpr char typedArrayFunction[] = "JSB_jsval_typedarray_to_dataptr";

// A plain array in place of a typed array: its elements converted into the
// caller's storage.
bool plainArrayData(JSContext* cx, JS::HandleObject array, int* count, void** data, js::Scalar::Type kind,
                    ScriptArrayElements* converted) {
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length)) return false;
    // An empty array passes for any kind, as there is no element to convert, and gives a count of
    // 0.
    if (length > 0 && !hasFourByteElements(kind)) {
        JSB_REPORT(cx, typedArrayFunction, "Unsupported typedarray type");
        return false;
    }
    if (!conversion::checkCopyLength(cx, length)) return false;
    // The storage may still hold the elements of an earlier call. The data pointer is taken after
    // the loop, once the vector has stopped growing, and holds until the caller changes or frees
    // that storage.
    converted->clear();
    converted->reserve(length);
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        double number = 0.0;
        // Reading or converting an element may run script code, so either step can fail midway.
        // `count` and `data` are then left unset.
        if (!JS_GetElement(cx, array, i, &element) || !conversion::toNumber(cx, element, &number)) return false;
        converted->push_back(elementBits(number, kind));
    }
    *count = glCount(length);
    *data = converted->data();
    return true;
}

} // namespace

bool JSB_get_arraybufferview_dataptr(JSContext* cx, JS::HandleValue v, int* count, void** data) {
    JS::RootedObject view(cx);
    if (!JS_ValueToObject(cx, v, &view) || !view) {
        JSB_REPORT(cx, "JSB_get_arraybufferview_dataptr", "Error converting value to object");
        return false;
    }
    // Any view is accepted, a DataView included. The count given below is in bytes: a Float32Array
    // of 4 elements gives 16, while JSB_jsval_typedarray_to_dataptr gives 4.
    if (!JS_IsArrayBufferViewObject(view)) {
        JSB_REPORT(cx, "JSB_get_arraybufferview_dataptr", "Not an ArrayBufferView object");
        return false;
    }
    *data = viewData(view);
    *count = glCount(JS_GetArrayBufferViewByteLength(view));
    return true;
}

bool JSB_jsval_typedarray_to_dataptr(JSContext* cx, JS::HandleValue v, int* count, void** data, js::Scalar::Type t,
                                     ScriptArrayElements* converted) {
    JS::RootedObject object(cx);
    if (!JS_ValueToObject(cx, v, &object) || !object) {
        JSB_REPORT(cx, typedArrayFunction, "Error converting value to object");
        return false;
    }
    if (JS_IsTypedArrayObject(object)) {
        *count = glCount(JS_GetTypedArrayLength(object));
        // The kinds must match exactly, so a Uint8ClampedArray does not pass for Uint8. The count
        // is already written by now, so callers must go by the return value.
        if (JS_GetArrayBufferViewType(object) != t) {
            JSB_REPORT(cx, typedArrayFunction, "TypedArray type different than expected type");
            return false;
        }
        if (!isGlDataKind(t)) {
            JSB_REPORT(cx, typedArrayFunction, "Unsupported typedarray type");
            return false;
        }
        *data = viewData(object);
        return true;
    }
    bool isArray = false;
    if (JS::IsArrayObject(cx, object, &isArray) && isArray) {
        // Here the data ends up in `converted`, a copy. The typed array branch above leaves that
        // storage alone and points into the script's own memory.
        return plainArrayData(cx, object, count, data, t, converted);
    }
    JSB_REPORT(cx, typedArrayFunction, "Object shall be a TypedArray or Sequence");
    return false;
}
