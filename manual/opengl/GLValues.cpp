/*
 * Converts script values into GL arguments and fetches the data of views and arrays. Conversion
 * records where each value lies and what it held; the take step then reuses that or reads it
 * again.
 */
#include "opengl/GLValues.h"

#include "NumberStores.h"

#include <cmath>
#include <cstdio>

namespace jsb::gl {

bool Argument<GLfloat>::convert(JSContext* cx, JS::HandleValue value, GLfloat& out) {
    double number = 0;
    // Undefined or a string like "abc" becomes NaN and fails here.
    if (!JS::ToNumber(cx, value, &number) || std::isnan(number)) return false;
    out = numberstore::toFloat(number);
    return true;
}

bool Argument<PrintedName>::convert(JSContext* cx, JS::HandleValue value, PrintedName& out) {
    if (!jsval_to_charptr(cx, value, &out.text)) return false;
    std::fputs(out.text, stdout);
    std::fputc(' ', stdout);
    return true;
}

namespace {

bool viewBytes(JSContext* cx, JS::HandleValue value, Bytes* bytes) {
    int size = 0;
    if (!JSB_get_arraybufferview_dataptr(cx, value, &size, &bytes->data)) return false;
    bytes->size = static_cast<size_t>(size);
    return true;
}

} // namespace

bool Argument<Bytes>::convert(JSContext* cx, JS::HandleValue value, ViewPlace& out) {
    if (!viewBytes(cx, value, &out.bytes)) return false;
    out.value = value.address();
    return true;
}

Bytes Argument<Bytes>::take(JSContext* cx, const ViewPlace& stored, bool last) {
    if (last) return stored.bytes;
    Bytes bytes;
    // A view that can no longer be read gives null data and size 0, not the pointer found earlier.
    if (!viewBytes(cx, stored.handle(), &bytes)) return Bytes();
    return bytes;
}

bool convertArray(JSContext* cx, JS::HandleValue value, js::Scalar::Type kind, ArrayPlace& out) {
    int count = 0;
    void* data = nullptr;
    if (!JSB_jsval_typedarray_to_dataptr(cx, value, &count, &data, kind, &out.elements)) return false;
    out.value = value.address();
    // Remembers whether the data lies in the script's typed array or in the converted copy.
    out.typed = value.isObject() && JS_IsTypedArrayObject(&value.toObject());
    out.data = data;
    out.count = static_cast<size_t>(count);
    return true;
}

const void* arrayData(JSContext* cx, js::Scalar::Type kind, ArrayPlace& stored, bool last, size_t* count) {
    *count = stored.count;
    // A copied array lies in the stored elements, out of reach of later conversions; only a typed
    // array must be read again.
    if (last || !stored.typed) return stored.data;
    int elements = 0;
    void* data = nullptr;
    *count = 0;
    if (!JSB_jsval_typedarray_to_dataptr(cx, JS::HandleValue::fromMarkedLocation(stored.value), &elements, &data, kind,
                                         &stored.elements)) {
        return nullptr;
    }
    *count = static_cast<size_t>(elements);
    return data;
}

} // namespace jsb::gl
