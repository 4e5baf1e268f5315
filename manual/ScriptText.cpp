/*
 * Carries script strings to WTF-8 and back, handing Latin-1 strings, and bytes with no encoded
 * surrogate, to the network text functions. Otherwise the way back decodes the runs between
 * surrogates and puts in each surrogate as one unit.
 */
#include "ScriptText.h"

#include "base/UTF8.h"
#include "network/NetworkText.h"

#include <js/CharacterEncoding.h>
#include <js/String.h>
#include <js/Utility.h>

namespace {

// Appends the UTF-16 of UTF-8 bytes, each invalid sequence as U+FFFD.
bool appendLossyUtf16(JSContext* cx, const char* bytes, size_t length, std::u16string& out) {
    if (length == 0) return true;
    size_t decodedLength = 0;
    JS::TwoByteCharsZ decoded =
        JS::LossyUTF8CharsToNewTwoByteCharsZ(cx, JS::UTF8Chars(bytes, length), &decodedLength, js::MallocArena);
    if (!decoded) return false;
    // Takes over the decoded buffer, so that it is freed on return.
    const JS::UniqueTwoByteChars owned(decoded.get());
    out.append(owned.get(), decodedLength);
    return true;
}

} // namespace

bool scriptTextOf(JSContext* cx, JSString* string, std::string* out) {
    JS::RootedString rooted(cx, string);
    JSLinearString* linear = JS_EnsureLinearString(cx, rooted);
    if (!linear) return false;
    // Latin-1 holds no surrogates.
    if (JS::LinearStringHasLatin1Chars(linear)) return networkTextOf(cx, rooted, out);
    out->clear();
    JS::AutoCheckCannotGC noGC;
    cocos2d::appendWtf8(*out, JS::GetTwoByteLinearStringChars(noGC, linear), JS::GetLinearStringLength(linear));
    return true;
}

JSString* newStringFromScriptText(JSContext* cx, const char* bytes, size_t length) {
    std::u16string units;
    size_t decodedTo = 0;
    for (size_t at = 0; at < length; ++at) {
        const char16_t surrogate = cocos2d::surrogateAt(bytes, length, at);
        if (!surrogate) continue;
        if (!appendLossyUtf16(cx, bytes + decodedTo, at - decodedTo, units)) return nullptr;
        units += surrogate;
        // With the loop's own increment this passes all three bytes: a surrogate at 4 leaves
        // decodedTo at 7, where the next run starts.
        at += 2;
        decodedTo = at + 1;
    }
    // Zero only when no surrogate was found, since the first one sets it to at least 3.
    if (decodedTo == 0) return newStringFromNetworkText(cx, bytes, length);
    if (!appendLossyUtf16(cx, bytes + decodedTo, length - decodedTo, units)) return nullptr;
    return JS_NewUCStringCopyN(cx, units.data(), units.size());
}
