/*
 * Moves data between raw network bytes and script values in both directions: UTF-8 text to and
 * from script strings, and plain bytes into and out of ArrayBuffers. The functions share no state.
 * Those that create a script object return null on failure, and those that read one return false
 * and fill an output argument.
 */
#include "NetworkText.h"

#include <cstring>
#include <js/ArrayBuffer.h>
#include <js/CharacterEncoding.h>
#include <js/String.h>
#include <js/Utility.h>
#include <js/experimental/TypedData.h>
#include <string>

JSString* newStringFromNetworkText(JSContext* cx, const char* bytes, size_t length) {
    if (length == 0) return JS_GetEmptyString(cx);
    size_t decodedLength = 0;
    JS::TwoByteCharsZ decoded =
        JS::LossyUTF8CharsToNewTwoByteCharsZ(cx, JS::UTF8Chars(bytes, length), &decodedLength, js::MallocArena);
    if (!decoded) return nullptr;
    // Takes over the malloc'd decode buffer, so it is freed if the string cannot be made.
    // decodedLength counts two-byte units, not input bytes: the two bytes C3 A9 decode to one
    // unit.
    JS::UniqueTwoByteChars owned(decoded.get());
    JSString* string = JS_NewUCString(cx, std::move(owned), decodedLength);
    return string;
}

JSObject* newArrayBufferCopy(JSContext* cx, const char* bytes, size_t length) {
    JS::RootedObject buffer(cx, JS::NewArrayBuffer(cx, length));
    if (!buffer || length == 0) return buffer;
    bool shared = false;
    // The raw data pointer stays usable only while no collection can run, so nothing that
    // allocates script memory belongs below.
    JS::AutoCheckCannotGC noGC;
    uint8_t* data = JS::GetArrayBufferData(buffer, &shared, noGC);
    std::memcpy(data, bytes, length);
    return buffer;
}

bool networkTextOf(JSContext* cx, JSString* string, std::string* out) {
    JS::RootedString rooted(cx, string);
    JSLinearString* linear = JS_EnsureLinearString(cx, rooted);
    if (!linear) return false;
    out->resize(JS::GetDeflatedUTF8StringLength(linear));
    if (out->empty()) return true;
    const auto written = JS_EncodeStringToUTF8BufferPartial(cx, rooted, mozilla::Span<char>(out->data(), out->size()));
    if (!written) return false;
    // The buffer was sized up front from the computed length; this trims it to the bytes the
    // encoder wrote.
    out->resize(mozilla::Get<1>(*written));
    return true;
}

bool bufferBytes(JSObject* object, const char** data, size_t* length) {
    bool shared = false;
    uint8_t* bytes = nullptr;
    if (JS::IsArrayBufferObject(object)) {
        JS::GetArrayBufferLengthAndData(object, length, &shared, &bytes);
    } else if (JS_IsArrayBufferViewObject(object)) {
        js::GetArrayBufferViewLengthAndData(object, length, &shared, &bytes);
    } else {
        return false;
    }
    *data = reinterpret_cast<const char*>(bytes);
    return true;
}
