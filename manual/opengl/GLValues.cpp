#include "opengl/GLValues.h"

#include "NumberStores.h"

#include <cmath>
#include <cstdio>

namespace jsb::gl {

bool Argument<GLfloat>::convert(JSContext* cx, JS::HandleValue value, GLfloat& out) {
    double number = 0;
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

bool Argument<Bytes>::convert(JSContext* cx, JS::HandleValue value, ViewPlace& out) {
    int size = 0;
    void* data = nullptr;
    if (!JSB_get_arraybufferview_dataptr(cx, value, &size, &data)) return false;
    out.value = value.address();
    return true;
}

Bytes Argument<Bytes>::take(JSContext* cx, const ViewPlace& stored) {
    int size = 0;
    Bytes bytes;
    if (JSB_get_arraybufferview_dataptr(cx, stored.handle(), &size, &bytes.data)) bytes.size = static_cast<size_t>(size);
    return bytes;
}

bool convertArray(JSContext* cx, JS::HandleValue value, js::Scalar::Type kind, ArrayPlace& out) {
    int count = 0;
    void* data = nullptr;
    if (!JSB_jsval_typedarray_to_dataptr(cx, value, &count, &data, kind, &out.elements)) return false;
    out.place.value = value.address();
    out.typed = value.isObject() && JS_IsTypedArrayObject(&value.toObject());
    return true;
}

const void* arrayData(JSContext* cx, js::Scalar::Type kind, ArrayPlace& stored, size_t* count) {
    *count = 0;
    if (!stored.typed) {
        *count = stored.elements.size();
        return stored.elements.data();
    }
    int elements = 0;
    void* data = nullptr;
    if (!JSB_jsval_typedarray_to_dataptr(cx, stored.place.handle(), &elements, &data, kind, &stored.elements)) {
        return nullptr;
    }
    *count = static_cast<size_t>(elements);
    return data;
}

} // namespace jsb::gl
