#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// Decodes UTF-8 text into a new NUL-terminated UTF-16 buffer that the caller
// releases with delete[]. Reads `length` bytes (-1: up to the first NUL).
// Text that is not well-formed UTF-8 (a stray or missing continuation byte,
// an overlong form, a surrogate code point, a value above U+10FFFF) gives
// null. `utf16Size`, when given, receives the number of UTF-16 units.
char16_t* cc_utf8_to_utf16(const char* text, int length = -1, int* utf16Size = nullptr);
// The offset of the first byte of the text that begins no well-formed
// character, as cc_utf8_to_utf16 reads them (a character cut short by the
// end counts from its first byte); `length` when the whole text is UTF-8.
std::size_t firstMalformedUtf8(const char* text, std::size_t length);

// The code points of UTF-8 text; each byte that does not start a well-formed
// sequence reads as U+FFFD, so text of any bytes has a reading.
std::u32string utf8ToUtf32(const std::string& text);
// The UTF-8 form of code points (those that are not scalar values as U+FFFD).
std::string utf32ToUtf8(const std::u32string& text);
// Appends the UTF-8 bytes of a code point up to U+10FFFF; a surrogate gets
// the three bytes its value would take (as JSON readers keep lone ones).
void appendUtf8(std::string& out, char32_t codePoint);
// Appends UTF-16 units as WTF-8: a surrogate pair as its character's four
// bytes, a lone surrogate as the three bytes appendUtf8 gives its value, so
// every code unit is kept.
void appendWtf8(std::string& out, const char16_t* units, std::size_t length);
// The surrogate whose three bytes (ED A0..BF 80..BF, as appendUtf8 writes
// one) stand at `at` of the text; 0 when there is none.
char16_t surrogateAt(const char* text, std::size_t length, std::size_t at);

} // namespace cocos2d
