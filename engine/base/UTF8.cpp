/*
 * Converts text between UTF-8, UTF-16 and UTF-32. The three readers of UTF-8 share one strict
 * decoder and differ in what they do when it fails: one gives null, one reports the offset, one
 * substitutes U+FFFD and goes on. The writers share one encoder that doesn't check its input, so
 * surrogates pass through it for WTF-8, while the UTF-32 path filters them out first.
 */
#include "base/UTF8.h"

#include <cstring>
#include <new>
#include <string>

namespace cocos2d {

namespace {

struct LeadByte {
    int continuationBytes;
    char32_t payload;
    char32_t smallestCodePoint; // anything below is an overlong form
};

// Matches the high bits that give the sequence length and keeps the rest as payload. Continuation
// bytes (80..BF) and F8..FF match nothing and fail. C0 and C1 pass here and are caught later by
// the smallest code point check.
bool readLeadByte(unsigned char byte, LeadByte& lead) {
    if ((byte & 0xE0) == 0xC0) {
        lead = {1, static_cast<char32_t>(byte & 0x1F), 0x80};
    } else if ((byte & 0xF0) == 0xE0) {
        lead = {2, static_cast<char32_t>(byte & 0x0F), 0x800};
    } else if ((byte & 0xF8) == 0xF0) {
        lead = {3, static_cast<char32_t>(byte & 0x07), 0x10000};
    } else {
        return false;
    }
    return true;
}

bool isScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Reads one code point at `next` and moves past it; false when the bytes
// there are not a well-formed sequence.
bool decodeCodePoint(const unsigned char*& next, const unsigned char* end, char32_t& codePoint) {
    // Reads without a bounds check, so callers must make sure that `next` is before `end`.
    const unsigned char first = *next++;
    if (first < 0x80) {
        codePoint = first;
        return true;
    }
    LeadByte lead;
    // The remaining length is checked once here, which lets the loop below read every continuation
    // byte without testing `end` again.
    if (!readLeadByte(first, lead) || end - next < lead.continuationBytes) return false;
    codePoint = lead.payload;
    for (int i = 0; i < lead.continuationBytes; ++i) {
        const unsigned char byte = *next++;
        if ((byte & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E2 82 AC starts with payload 2, becomes 0x82, then
        // 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // C0 80 decodes to 0, below its minimum of 0x80, so it is rejected as overlong.
    return codePoint >= lead.smallestCodePoint && isScalarValue(codePoint);
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 leaves 0xF600 after the subtraction; its top ten bits (0x3D) give D83D and its low
    // ten (0x200) give DE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

} // namespace

char16_t* cc_utf8_to_utf16(const char* text, int length, int* utf16Size) {
    // Cleared first so that each failure return below reports a size of 0.
    if (utf16Size) *utf16Size = 0;
    if (!text || length < -1) return nullptr;
    const size_t byteCount = length == -1 ? std::strlen(text) : static_cast<size_t>(length);
    const auto* next = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = next + byteCount;
    std::u16string decoded;
    // Enough for any input: sequences of one to three bytes give one unit, and four bytes give
    // two.
    decoded.reserve(byteCount);
    while (next < end) {
        char32_t codePoint = 0;
        if (!decodeCodePoint(next, end, codePoint)) return nullptr;
        appendUtf16(decoded, codePoint);
    }
    // The extra unit holds the terminator, so empty text yields a non-null buffer with just a NUL.
    // A failed allocation returns null, the same as malformed text.
    auto* buffer = new (std::nothrow) char16_t[decoded.size() + 1];
    if (!buffer) return nullptr;
    std::memcpy(buffer, decoded.c_str(), (decoded.size() + 1) * sizeof(char16_t));
    if (utf16Size) *utf16Size = static_cast<int>(decoded.size());
    return buffer;
}

std::size_t firstMalformedUtf8(const char* text, std::size_t length) {
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* next = start;
    const unsigned char* end = start + length;
    while (next < end) {
        // The decoder moves `next` even when it fails, so the start of the character is kept for
        // the result.
        const unsigned char* character = next;
        char32_t codePoint = 0;
        if (!decodeCodePoint(next, end, codePoint)) return static_cast<std::size_t>(character - start);
    }
    return length;
}

std::u32string utf8ToUtf32(const std::string& text) {
    constexpr char32_t replacement = 0xFFFD;
    const auto* next = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = next + text.size();
    std::u32string decoded;
    decoded.reserve(text.size());
    while (next < end) {
        const unsigned char* start = next;
        char32_t codePoint = 0;
        if (decodeCodePoint(next, end, codePoint)) {
            decoded.push_back(codePoint);
        } else {
            decoded.push_back(replacement);
            // Resumes one byte after the failed start, not where the decoder stopped, so no valid
            // character is swallowed: E2 82 41 reads as U+FFFD, U+FFFD, 'A'.
            next = start + 1;
        }
    }
    return decoded;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

void appendWtf8(std::string& out, const char16_t* units, std::size_t length) {
    out.reserve(out.size() + length);
    for (std::size_t at = 0; at < length; ++at) {
        const char16_t unit = units[at];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone.
        const bool paired = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < length && units[at + 1] >= 0xDC00 &&
                            units[at + 1] <= 0xDFFF;
        if (paired) {
            // The increment consumes the low surrogate, so the loop doesn't write it a second
            // time.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[++at] - 0xDC00));
        } else {
            appendUtf8(out, unit);
        }
    }
}

char16_t surrogateAt(const char* text, std::size_t length, std::size_t at) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `at` is compared with `length` before the subtraction, which would otherwise wrap around. A
    // second byte below A0 after ED belongs to an ordinary character (U+D000..U+D7FF).
    if (at >= length || length - at < 3 || byte(at) != 0xED || byte(at + 1) < 0xA0 || byte(at + 1) > 0xBF ||
        (byte(at + 2) & 0xC0) != 0x80) {
        return 0;
    }
    // ED A0 80 gives 0xD000 | 0x800 | 0, which is D800.
    return static_cast<char16_t>(0xD000 | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F));
}

std::string utf32ToUtf8(const std::u32string& text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char32_t codePoint : text) appendUtf8(encoded, isScalarValue(codePoint) ? codePoint : 0xFFFD);
    return encoded;
}

} // namespace cocos2d
