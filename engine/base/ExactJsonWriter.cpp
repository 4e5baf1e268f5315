/*
 * Turns text into quoted JSON strings and hands them to the rapidjson writer ready-made, bypassing
 * its own escaping. appendQuoted copies runs of plain bytes whole and calls appendEscape for the
 * byte or surrogate that ends each run. Both keys and string values arrive through writeQuoted.
 */
#include "base/ExactJsonWriter.h"

#include "base/UTF8.h"

#include <cmath>
#include <string_view>

namespace cocos2d {

namespace {

unsigned char byteAt(const char* text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

bool writtenAsItIs(const char* text, std::size_t length, std::size_t at) {
    const unsigned char c = byteAt(text, at);
    // In UTF-8 a surrogate's three bytes begin with 0xED, so other bytes skip the costlier test.
    return c >= 0x20 && c != '"' && c != '\\' && (c != 0xED || !surrogateAt(text, length, at));
}

void appendUnitEscape(std::string& out, unsigned unit) {
    constexpr char hex[] = "0123456789abcdef";
    out += {'\\', 'u', hex[(unit >> 12) & 15], hex[(unit >> 8) & 15], hex[(unit >> 4) & 15], hex[unit & 15]};
}

// The escape of the character at `at`, as JSON.stringify writes it; the
// number of bytes it stands for.
std::size_t appendEscape(std::string& out, const char* text, std::size_t length, std::size_t at) {
    constexpr std::string_view characters = "\"\\\b\f\n\r\t";
    constexpr std::string_view letters = "\"\\bfnrt";
    if (const unsigned unit = surrogateAt(text, length, at)) {
        appendUnitEscape(out, unit);
        return 3;
    }
    const std::size_t found = characters.find(text[at]);
    if (found == std::string_view::npos) {
        appendUnitEscape(out, byteAt(text, at));
    } else {
        out += {'\\', letters[found]};
    }
    return 1;
}

void appendQuoted(std::string& out, const char* text, std::size_t length) {
    out += '"';
    for (std::size_t at = 0; at < length;) {
        const std::size_t run = at;
        while (at < length && writtenAsItIs(text, length, at)) ++at;
        out.append(text + run, at - run);
        if (at < length) at += appendEscape(out, text, length, at);
    }
    out += '"';
}

} // namespace

bool ExactJsonWriter::Double(double value) { return std::isfinite(value) ? writer_.Double(value) : writer_.Null(); }

std::string ExactJsonWriter::quoted(const std::string& text) {
    std::string out;
    appendQuoted(out, text.data(), text.size());
    return out;
}

bool ExactJsonWriter::writeQuoted(const char* text, std::size_t length) {
    quoted_.clear();
    appendQuoted(quoted_, text, length);
    // Passed as a string type because rapidjson accepts nothing else as a key.
    return writer_.RawValue(quoted_.data(), quoted_.size(), rapidjson::kStringType);
}

} // namespace cocos2d
