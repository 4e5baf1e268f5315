#pragma once

// How script values become the arguments of the "gl" natives, by the GL
// type of the parameter, and how GL's results go back to scripts:
//
//   GLenum, GLuint, GLbitfield  a number truncated to 32 unsigned bits
//   GLint, GLsizei              a number truncated toward zero (int32 store)
//   GLintptr, GLsizeiptr        the same, widened
//   GLfloat, GLclampf           the number (NaN refused), narrowed to a float
//   GLboolean                   a number or boolean; GL gets the low byte
//   const GLchar*               the value's string form, valid to the frame's end
//   ObjectName                  a GL name or enum of the hand-written natives
//   PrintedName                 a string form that is also written to stdout
//   Bytes                       any ArrayBufferView: its data and byte length
//   Floats, Ints                a Float32Array or Int32Array (or a plain
//                               array of numbers, converted)
//
// Numbers, booleans and strings convert once. A view's data is taken when
// its argument converts and, unless it is the last argument, again after
// the last argument has converted (a later conversion may run script that
// moves the view's storage); it is handed to GL before anything can collect.

#include "js_manual_conversions.h"

#include <epoxy/gl.h>
#include <jsapi.h>
#include <js/Conversions.h>

#include <cstddef>
#include <string>
#include <vector>

namespace jsb::gl {

struct ObjectName {
    GLuint value = 0;
};
struct PrintedName {
    const char* text = nullptr;
};
struct Bytes {
    void* data = nullptr;
    size_t size = 0;
};
struct Floats {
    const GLfloat* data = nullptr;
    size_t count = 0;
};
struct Ints {
    const GLint* data = nullptr;
    size_t count = 0;
};

template <class T>
struct Argument;

// A value converted once, handed on as it is.
template <class T>
struct PlainArgument {
    using Stored = T;
    static T take(JSContext*, const T& stored, bool) { return stored; }
};

template <>
struct Argument<GLuint> : PlainArgument<GLuint> {
    static bool convert(JSContext* cx, JS::HandleValue value, GLuint& out) { return jsval_to_uint32_t(cx, value, &out); }
};

template <>
struct Argument<GLint> : PlainArgument<GLint> {
    static bool convert(JSContext* cx, JS::HandleValue value, GLint& out) { return jsval_to_int32_t(cx, value, &out); }
};

// GLintptr and GLsizeiptr.
template <>
struct Argument<long> : PlainArgument<long> {
    static bool convert(JSContext* cx, JS::HandleValue value, long& out) {
        int32_t number = 0;
        if (!jsval_to_int32_t(cx, value, &number)) return false;
        out = number;
        return true;
    }
};

template <>
struct Argument<GLfloat> : PlainArgument<GLfloat> {
    static bool convert(JSContext* cx, JS::HandleValue value, GLfloat& out);
};

template <>
struct Argument<GLboolean> : PlainArgument<GLboolean> {
    static bool convert(JSContext* cx, JS::HandleValue value, GLboolean& out) {
        uint16_t number = 0;
        if (!jsval_to_uint16_t(cx, value, &number)) return false;
        out = static_cast<GLboolean>(number & 0xFF);
        return true;
    }
};

template <>
struct Argument<const GLchar*> : PlainArgument<const GLchar*> {
    static bool convert(JSContext* cx, JS::HandleValue value, const GLchar*& out) {
        return jsval_to_charptr(cx, value, &out);
    }
};

template <>
struct Argument<ObjectName> : PlainArgument<ObjectName> {
    static bool convert(JSContext* cx, JS::HandleValue value, ObjectName& out) {
        return jsval_to_unsigned_int(cx, value, &out.value);
    }
};

// The name is written, then a blank, with no line end, once it converts.
template <>
struct Argument<PrintedName> : PlainArgument<PrintedName> {
    static bool convert(JSContext* cx, JS::HandleValue value, PrintedName& out);
};

// Where a view argument is (its value in the call's rooted arguments) and
// what its conversion found.
struct ViewPlace {
    const JS::Value* value = nullptr;
    Bytes bytes;
    JS::HandleValue handle() const { return JS::HandleValue::fromMarkedLocation(value); }
};

template <>
struct Argument<Bytes> {
    using Stored = ViewPlace;
    static bool convert(JSContext* cx, JS::HandleValue value, ViewPlace& out);
    // The view's data: as converted when nothing has run since (`last`).
    static Bytes take(JSContext* cx, const ViewPlace& stored, bool last);
};

// A typed array of one element kind, or a plain array converted into the
// stored elements (which stay put until the call ends).
struct ArrayPlace {
    const JS::Value* value = nullptr;
    bool typed = false;
    const void* data = nullptr;
    size_t count = 0;
    ScriptArrayElements elements;
};

bool convertArray(JSContext* cx, JS::HandleValue value, js::Scalar::Type kind, ArrayPlace& out);
// The array's data and element count: as converted when nothing has run
// since (`last`) or the array was copied, else taken again now.
const void* arrayData(JSContext* cx, js::Scalar::Type kind, ArrayPlace& stored, bool last, size_t* count);

template <>
struct Argument<Floats> {
    using Stored = ArrayPlace;
    static bool convert(JSContext* cx, JS::HandleValue value, ArrayPlace& out) {
        return convertArray(cx, value, js::Scalar::Float32, out);
    }
    static Floats take(JSContext* cx, ArrayPlace& stored, bool last) {
        Floats floats;
        floats.data = static_cast<const GLfloat*>(arrayData(cx, js::Scalar::Float32, stored, last, &floats.count));
        return floats;
    }
};

template <>
struct Argument<Ints> {
    using Stored = ArrayPlace;
    static bool convert(JSContext* cx, JS::HandleValue value, ArrayPlace& out) {
        return convertArray(cx, value, js::Scalar::Int32, out);
    }
    static Ints take(JSContext* cx, ArrayPlace& stored, bool last) {
        Ints ints;
        ints.data = static_cast<const GLint*>(arrayData(cx, js::Scalar::Int32, stored, last, &ints.count));
        return ints;
    }
};

// ---- results ----

// GLenum and GLuint: an integer up to 2147483647, else the same number as a double.
inline JS::Value resultValue(JSContext* cx, GLuint value) { return jsval_from_uint32_t(cx, value); }
inline JS::Value resultValue(JSContext*, GLint value) { return JS::Int32Value(value); }
// The integers 0 and 1, never booleans.
inline JS::Value resultValue(JSContext*, GLboolean value) { return JS::Int32Value(value ? 1 : 0); }
inline JS::Value resultValue(JSContext*, GLfloat value) { return JS::NumberValue(static_cast<double>(value)); }
// Text GL wrote, NUL-terminated UTF-8.
inline JS::Value resultValue(JSContext* cx, const std::string& text) { return jsval_from_charptr(cx, text.c_str()); }

} // namespace jsb::gl
