#pragma once

// Conversions between script values and engine values. Every binding
// converts its arguments with a `jsval_to_` function and its results with a
// `jsval_from_` function, so the rules below are what scripts observe.
//
// Script to native: `bool jsval_to_<type>(cx, value, out...)` fills the
// out-parameter and returns true, or refuses the value and returns false.
// Unless said otherwise a refusal leaves out untouched, logs nothing and
// raises nothing (the calling binding reports " : Error processing
// arguments"); an exception that script code threw during the conversion (a
// getter, valueOf, toString or Proxy trap, at any depth of a container or a
// list) refuses the value and stays pending, so that it reaches the script's
// catch. Those that report do so in the
// binding form: two log lines ("jsb: ERROR: File %s: Line: %d, Function: %s"
// and the message), then the message as a script error unless one is pending.
//
// The number rule: an int or double value as it is; any other value through
// ECMAScript ToNumber ('12' gives 12, 'abc' NaN, true 1, null 0, undefined
// NaN, an object its valueOf/toString result). The stores that follow are
// the program's own (see NumberStores.h): int32 (truncation; NaN, infinities
// and out-of-range values give -2147483648), low-16 and byte (low bits of the
// int32 store), uint32 (low 32 bits of a 64-bit truncation; NaN, infinities
// and magnitudes from 2^63 give 0), float (nearest float), double.
//
// Native to script: `JS::Value jsval_from_<type>(cx, native)` never logs and
// never raises; what it cannot make becomes null. Each call makes new
// objects. Plain objects carry data properties that are enumerable and
// permanent (not deletable, still writable), in the order listed.

#include "CProxyTables.h"
#include "base/Acceleration.h"
#include "base/FontDefinition.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/Types.h"
#include "base/Value.h"
#include "3d/MeshVertexAttrib.h"
#include "3d/OBB.h"
#include "3d/Ray.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <jsapi.h>
#include <js/experimental/TypedData.h>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// ---------------------------------------------------------------------------
// Script to native: numbers

// Number rule, NaN refused, int32 store.
bool jsval_to_int32_t(JSContext* cx, JS::HandleValue v, int32_t* out);
// As jsval_to_int32_t; the unsigned form keeps the int32 store's bits
// (3e9 gives 2147483648, -1 gives 4294967295).
bool jsval_to_signed_int(JSContext* cx, JS::HandleValue v, int* out);
bool jsval_to_unsigned_int(JSContext* cx, JS::HandleValue v, unsigned int* out);
// Number rule, NaN refused, uint32 store (-1 gives 4294967295).
bool jsval_to_uint32_t(JSContext* cx, JS::HandleValue v, uint32_t* out);
// Number rule, NaN refused, low-16 store (65537 gives 1, -1 gives 65535).
bool jsval_to_uint16_t(JSContext* cx, JS::HandleValue v, uint16_t* out);
bool jsval_to_unsigned_short(JSContext* cx, JS::HandleValue v, unsigned short* out);
// As jsval_to_int32_t, but out is written in every case: 0 on a refusal.
bool jsval_to_ssize_t(JSContext* cx, JS::HandleValue v, ssize_t* out);
// A handle of a C structure that reached scripts as a number (the whole
// address, see jsval_from_c_handle): number rule, NaN refused.
bool jsval_to_c_handle(JSContext* cx, JS::HandleValue v, void** out);
// False when out is null. An int value is stored as it is (-1 gives the
// largest size_t); any other value goes the way of jsval_to_int32_t.
bool jsval_to_size_t(JSContext* cx, JS::HandleValue v, size_t* out);
// Always true: a number value becomes the address it holds (an offset into
// a GL buffer), any other value the null pointer.
bool jsval_to_raw_pointer(JSContext* cx, JS::HandleValue v, void** out);
// The value's string form read as strtoll reads base-10 text ('12abc' gives
// 12, 'abc' 0, ' -7' -7, beyond the range the nearer limit). Reports
// "Error converting value to string" or "Error encoding string".
bool jsval_to_long_long(JSContext* cx, JS::HandleValue v, long long* out);
// The "a" property of an object by the int32 store (no NaN test); refused
// when it is undefined.
bool jsval_to_alpha(JSContext* cx, JS::HandleValue v, int32_t* out);

// ---------------------------------------------------------------------------
// Script to native: strings

// Strings and numbers only (1.5 gives '1.5'); out replaced by the whole UTF-8
// text, the empty text when the string does not encode.
bool jsval_to_string(JSContext* cx, JS::HandleValue v, std::string* out);
// The same with every code unit kept (WTF-8, see ScriptText.h): a lone
// surrogate as its own three bytes where jsval_to_string gives U+FFFD. False,
// with out untouched, also when the string cannot be read.
bool jsval_to_string_exact(JSContext* cx, JS::HandleValue v, std::string* out);
// Any value's string form, kept in an autoreleased engine string: the text
// stays valid until the autorelease pool is next drained. Reports "invalid
// string" or "Error creating string from UTF8".
bool jsval_to_charptr(JSContext* cx, JS::HandleValue v, const char** out);

// ---------------------------------------------------------------------------
// Script to native: records. The value must be an object; its properties are
// fetched in the order given, then converted by the number rule in the same
// order; a missing property reads as NaN. Only the 3D records refuse NaN.

// "x", "y" (float).
bool jsval_to_Vec2(JSContext* cx, JS::HandleValue v, cocos2d::Vec2* out);
bool jsval_to_Point(JSContext* cx, JS::HandleValue v, cocos2d::Vec2* out);
// "x", "y" of any value's object form (5 gives NaN, NaN); null and undefined
// are reported as "Not a valid JS object".
bool jsval_to_CCPoint(JSContext* cx, JS::HandleValue v, cocos2d::Vec2* out);
// "width", "height" (float).
bool jsval_to_Size(JSContext* cx, JS::HandleValue v, cocos2d::Size* out);
// "x", "y", "width", "height" (float).
bool jsval_to_Rect(JSContext* cx, JS::HandleValue v, cocos2d::Rect* out);
// "x", "y", "z" (float); a NaN component refuses.
bool jsval_to_Vec3(JSContext* cx, JS::HandleValue v, cocos2d::Vec3* out);
// "x", "y", "z", "w" (float); a NaN component refuses.
bool jsval_to_Vec4(JSContext* cx, JS::HandleValue v, cocos2d::Vec4* out);
bool jsval_to_Quaternion(JSContext* cx, JS::HandleValue v, cocos2d::Quaternion* out);
// "r", "g", "b" (byte store: 300 gives 44, -1 gives 255).
bool jsval_to_Color3B(JSContext* cx, JS::HandleValue v, cocos2d::Color3B* out);
// "r", "g", "b", "a" (byte store).
bool jsval_to_Color4B(JSContext* cx, JS::HandleValue v, cocos2d::Color4B* out);
// "r", "g", "b", "a" from 0 to 255, each narrowed to float and divided by 255.
bool jsval_to_Color4F(JSContext* cx, JS::HandleValue v, cocos2d::Color4F* out);
// "src", "dst" (uint32 store).
bool jsval_to_BlendFunc(JSContext* cx, JS::HandleValue v, cocos2d::BlendFunc* out);
// "x", "y", "z", "timestamp" (double).
bool jsval_to_Acceleration(JSContext* cx, JS::HandleValue v, cocos2d::Acceleration* out);
// "a", "b", "c", "d", "tx", "ty" of any value's object form (float); null and
// undefined are refused.
bool jsval_to_AffineTransform(JSContext* cx, JS::HandleValue v, cocos2d::AffineTransform* out);
// An array of exactly 16 numbers in the matrix's storage order. Raises
// "array length error: %d, was expecting 16" (matrix untouched) or, for an
// element that is no number, "not supported type in matrix" (the floats
// before it stay written, as before an element whose getter throws).
bool jsval_to_Mat4(JSContext* cx, JS::HandleValue v, cocos2d::Mat4* out);
// "center", "xAxis", "yAxis", "zAxis", "extents", "extentX", "extentY",
// "extentZ", each through jsval_to_Vec3.
bool jsval_to_OBB(JSContext* cx, JS::HandleValue v, cocos2d::OBB* out);
// "origin", "direction", each through jsval_to_Vec3, set by Ray::set.
bool jsval_to_Ray(JSContext* cx, JS::HandleValue v, cocos2d::Ray* out);

// ---------------------------------------------------------------------------
// Script to native: containers. Elements become values thus: an array the
// vector form, any other object the map form, a string its UTF-8 text, a
// number a double, a boolean a bool; null, undefined and symbols nothing.

// True, out untouched when v gives nothing; false only when script code
// threw while the value was read.
bool jsval_to_Value(JSContext* cx, JS::HandleValue v, cocos2d::Value* out);
// An array; its elements appended (never cleared). Other values refused.
bool jsval_to_ValueVector(JSContext* cx, JS::HandleValue v, cocos2d::ValueVector* out);
// The own enumerable string-named properties of an object (integer names
// such as 0 are skipped); an existing key keeps its value. Null and
// undefined give true with out untouched; other primitives are refused.
bool jsval_to_ValueMap(JSContext* cx, JS::HandleValue v, cocos2d::ValueMap* out);
// What a property list can hold of a script object, for the natives that
// write lists: every own enumerable property, names that are array indexes
// too; an array marked as a map (see jsval_from_ValueMap) as a map, any
// other array as a vector; every key and string whole, each code unit kept as
// jsval_to_string_exact keeps it; a whole number up to 4294967295 (but -0)
// as an integer, any other number as a real. Null and undefined give true
// with out untouched; other primitives are refused. A value a list cannot
// hold (null, undefined, a hole, a function, a symbol, a structure that
// contains itself) ends the conversion with true and out incomplete:
// `unheld` then names it, with the keys and indexes leading to it. Script
// code that throws while the value is read ends it with false instead.
bool jsval_to_ValueMap_exact(JSContext* cx, JS::HandleValue v, cocos2d::ValueMap* out,
                             std::string* unheld = nullptr);
// The own enumerable properties whose names are the decimal text of an int
// (0, 12, -1; not '01' or '+1'), keyed by that int; the other properties are
// skipped. Null and undefined as for jsval_to_ValueMap.
bool jsval_to_IntKeyMap(JSContext* cx, JS::HandleValue v, cocos2d::ValueMapIntKey* out);
// Each argument that gives a value is appended; false only when script code
// threw while an argument was read. A native passes its call's arguments as
// (args.array(), args.length()).
bool jsval_args_to_ValueVector(JSContext* cx, const JS::Value* argv, unsigned argc, cocos2d::ValueVector* out);

// The legacy containers hold engine objects: a bound script object gives its
// native, an array a nested __Array, another object a nested __Dictionary,
// a string a __String, a number a __Double, a boolean a __Bool; anything
// else (and a nested container that contains itself or is empty of string
// names) is left out; a nested list too long to copy refuses the whole, as
// at the top. Out receives an autoreleased container.
bool jsval_to___Array(JSContext* cx, JS::HandleValue v, cocos2d::__Array** out);
// Out is null (and the result true) for null, undefined and objects without
// string-named properties.
bool jsval_to___Dictionary(JSContext* cx, JS::HandleValue v, cocos2d::__Dictionary** out);
// Always true: a number as an __Integer (int32 store, 2.7 gives 2), a string
// as a __String, a bound script object as its native; others skipped.
bool jsval_args_to___Array(JSContext* cx, const JS::Value* argv, unsigned argc, cocos2d::__Array** out);

// An array of points through jsval_to_Point; on success *points is a new
// array (the caller releases it with delete[]) and *count its length. A
// refused element refuses the whole and hands nothing over.
bool jsval_to_array_of_Point(JSContext* cx, JS::HandleValue v, cocos2d::Vec2** points, int* count);
// An array of numbers, appended by the int32 store (no NaN test). Any other
// element raises "not supported type in array" and refuses; what was
// appended before it stays.
bool jsval_to_int_vector(JSContext* cx, JS::HandleValue v, std::vector<int>* out);
// An array of strings, appended as UTF-8; any other element raises "not
// supported type in array" and refuses.
bool jsval_to_string_vector_strict(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out);

// A font definition from the properties "fontName" ("Arial" when absent or
// empty), "fontSize" (32), "textAlign", "verticalAlign" (0), "fillStyle"
// (white), "boundingWidth" with "boundingHeight", "shadowEnabled" with
// "shadowOffsetX"/"shadowOffsetY" (5, 5), "shadowBlur" (1), "shadowOpacity"
// (1), and "strokeEnabled" with "strokeStyle" (blue) and "lineWidth" (1).
// Members it does not set keep what the caller's definition holds. Null and
// undefined are reported as "Not a valid JS object"; a style that is no
// object (null included) refuses, the members set before it staying set,
// and so does script code that throws while a property is tested, fetched
// or converted.
bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue v, cocos2d::FontDefinition* out);

// ---------------------------------------------------------------------------
// Script to native: C structures and typed arrays

// The handle (and, when record is not null, the record) of a script object
// that stands for a C structure. A value with no object form, or whose
// object stands for no C structure (a plain object, a number's wrapper), is
// reported as "Error converting jsval to object".
bool jsval_to_c_class(JSContext* cx, JS::HandleValue v, void** handle, CProxyRecord** record);

// Any typed array or DataView: its data and its length in bytes. Reports
// "Error converting value to object" or "Not an ArrayBufferView object".
// The pointer leads into the script engine's own buffer and is valid only
// until the next collection: hand it on before any further engine call.
bool JSB_get_arraybufferview_dataptr(JSContext* cx, JS::HandleValue v, int* count, void** data);

// The four-byte elements that a plain array was converted into.
using ScriptArrayElements = std::vector<uint32_t>;

// The data of a typed array of the expected kind (Int8 to Float32), with its
// element count; count is written first, so a typed array of another kind
// still leaves its count. A plain array is accepted for Int32, Uint32 and
// Float32: its elements are converted (number rule, then the int32, uint32
// or float store) into `converted` (never null), which the caller owns;
// data points there for as long as `converted` lives and is not changed,
// and count is the number of elements. For other kinds a plain array is accepted only when
// empty. Reports "Error converting value to object", "TypedArray type
// different than expected type", "Unsupported typedarray type" or "Object
// shall be a TypedArray or Sequence". A typed array's data pointer is valid
// only until the next collection.
bool JSB_jsval_typedarray_to_dataptr(JSContext* cx, JS::HandleValue v, int* count, void** data, js::Scalar::Type t,
                                     ScriptArrayElements* converted);

// ---------------------------------------------------------------------------
// Native to script: scalars and strings

JS::Value jsval_from_int32_t(JSContext* cx, int32_t number);
JS::Value jsval_from_ssize_t(JSContext* cx, ssize_t number);
// The whole address as a number (exact for user-space addresses), so that
// jsval_to_c_handle gives the same handle back; an address with the top bit
// set reads as negative, so any integer a script turns into a handle comes
// back as the same integer.
JS::Value jsval_from_c_handle(JSContext* cx, void* handle);
// The exact unsigned value (an int up to 2147483647, else a double).
JS::Value jsval_from_uint32_t(JSContext* cx, uint32_t number);
JS::Value jsval_from_unsigned_short(JSContext* cx, unsigned short number);
// The decimal text, as "%lld" prints it.
JS::Value jsval_from_long_long(JSContext* cx, long long number);
// UTF-8 text of `length` bytes (-1: up to the first NUL) as a string; null
// for a null pointer and for text that is not well-formed UTF-8.
JS::Value jsval_from_c_string(JSContext* cx, const char* text, int length = -1);
JS::Value jsval_from_charptr(JSContext* cx, const char* text);
JS::Value jsval_from_string(JSContext* cx, const std::string& text);
// Text kept by jsval_to_string_exact, as the string it came from; other bytes
// that are not UTF-8 as U+FFFD. Null when the string cannot be made.
JS::Value jsval_from_string_exact(JSContext* cx, const std::string& text);

// ---------------------------------------------------------------------------
// Native to script: records, as plain objects with the properties that the
// matching jsval_to_ converter reads.

JS::Value jsval_from_Vec2(JSContext* cx, const cocos2d::Vec2& v);
JS::Value jsval_from_Point(JSContext* cx, const cocos2d::Vec2& v);
JS::Value jsval_from_Size(JSContext* cx, const cocos2d::Size& v);
JS::Value jsval_from_Rect(JSContext* cx, const cocos2d::Rect& v);
JS::Value jsval_from_Vec3(JSContext* cx, const cocos2d::Vec3& v);
JS::Value jsval_from_Quaternion(JSContext* cx, const cocos2d::Quaternion& v);
JS::Value jsval_from_AffineTransform(JSContext* cx, const cocos2d::AffineTransform& v);
// Made in the host global's realm.
JS::Value jsval_from_Acceleration(JSContext* cx, const cocos2d::Acceleration& v);
JS::Value jsval_from_BlendFunc(JSContext* cx, const cocos2d::BlendFunc& v);
JS::Value jsval_from_Color3B(JSContext* cx, const cocos2d::Color3B& v);
JS::Value jsval_from_Color4B(JSContext* cx, const cocos2d::Color4B& v);
// Each component times 255, truncated toward zero, not clamped (2.0 gives 510).
JS::Value jsval_from_Color4F(JSContext* cx, const cocos2d::Color4F& v);
// "size", "type", "vertexAttrib", "attribSizeBytes".
JS::Value jsval_from_MeshVertexAttrib(JSContext* cx, const cocos2d::MeshVertexAttrib& v);
// The fifteen properties that jsval_to_FontDefinition reads; a name or a
// colour that cannot be made is null.
JS::Value jsval_from_FontDefinition(JSContext* cx, const cocos2d::FontDefinition& v);

// ---------------------------------------------------------------------------
// Native to script: arrays and containers. An array whose store fails stays
// the result, filled up to there.

// The 16 floats in storage order.
JS::Value jsval_from_Mat4(JSContext* cx, const cocos2d::Mat4& v);
JS::Value jsval_from_int_vector(JSContext* cx, const std::vector<int>& v);
// Each float truncated toward zero to an int (int32 store: 1.9 gives 1).
JS::Value jsval_from_float_vector(JSContext* cx, const std::vector<float>& v);
JS::Value jsval_from_string_vector(JSContext* cx, const std::vector<std::string>& v);
// By the value's type: integer an int, float and double a number, unsigned
// its exact number, boolean, string, vector an array, either map as below;
// the empty value and the byte value null (undefined inside a container).
JS::Value jsval_from_Value(JSContext* cx, const cocos2d::Value& v);
// As jsval_from_Value, but every map (at any depth) as a plain object
// carrying all its entries, as JSON.parse gives one.
JS::Value jsval_from_Value_plain(JSContext* cx, const cocos2d::Value& v);
// An array object (Array.isArray is true) carrying one own enumerable
// property per entry, defined whatever the prototypes hold (a key
// "__proto__" is a property like any other), and marked as a map (see
// conversion::markAsMap) so that it converts back to one. Entries with an
// empty key or the key "length" (which an array cannot carry as an entry)
// are left out. Its length stays 0 unless a key is an array index.
JS::Value jsval_from_ValueMap(JSContext* cx, const cocos2d::ValueMap& v);
// The same for a list read from `source`, with a log line naming the source
// for each key left out, at any depth.
JS::Value jsval_from_ValueMap_of(JSContext* cx, const cocos2d::ValueMap& v, const std::string& source);
JS::Value jsval_from_ValueVector_of(JSContext* cx, const cocos2d::ValueVector& v, const std::string& source);
// The same, each key named by its decimal text: non-negative keys land as
// elements, negative ones as named properties.
JS::Value jsval_from_IntKeyMap(JSContext* cx, const cocos2d::ValueMapIntKey& v);
JS::Value jsval_from_ValueVector(JSContext* cx, const cocos2d::ValueVector& v);
// Elements become: the script object of a bound engine object (made and
// rooted when its class is published), or the text, number or boolean of a
// value box, or a nested array or object; anything else undefined. The
// array ends at the first empty slot; a null container gives [].
JS::Value jsval_from___Array(JSContext* cx, cocos2d::__Array* array);
// A plain object with one ordinary property per text-keyed element; integer
// keys are left out; a null container gives {}.
JS::Value jsval_from___Dictionary(JSContext* cx, cocos2d::__Dictionary* dictionary);

// The script object of a C structure: the one it already has, else a new
// object of the class and prototype that refers to the structure (flags 1).
JS::Value jsval_from_c_class(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* jsClass);
