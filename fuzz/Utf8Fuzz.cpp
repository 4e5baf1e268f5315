// The UTF-8 decoder over any bytes, read with their length and up to the
// first NUL. What decodes must encode back to the same bytes; anything else
// gives null.
#include "FuzzCheck.h"
#include "base/UTF8.h"

#include <string>

namespace {

// UTF-8 of UTF-16 units; a lone surrogate gives an empty text.
std::string encodeUtf8(const char16_t* units, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            return std::string();
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
        } else if (code < 0x10000) {
            out += {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
        } else {
            out += {char(0xF0 | (code >> 18)), char(0x80 | ((code >> 12) & 0x3F)), char(0x80 | ((code >> 6) & 0x3F)),
                    char(0x80 | (code & 0x3F))};
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int units = -1;
    char16_t* decoded = cocos2d::cc_utf8_to_utf16(text.data(), int(text.size()), &units);
    if (decoded) {
        FUZZ_CHECK(units >= 0 && size_t(units) <= text.size());
        FUZZ_CHECK(decoded[units] == 0);
        FUZZ_CHECK(encodeUtf8(decoded, units) == text);
    }
    delete[] decoded;
    delete[] cocos2d::cc_utf8_to_utf16(text.c_str());
    return 0;
}
