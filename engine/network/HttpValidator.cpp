#include "network/HttpValidator.h"

#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <strings.h>

namespace cocos2d {
namespace network {

namespace {

bool isFieldBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of the block's field of that name; false when it is absent or
// given twice with different values (`present` tells whether it is there).
bool fieldValue(const char* block, size_t size, const char* name, std::string* value, bool* present) {
    const size_t nameSize = std::strlen(name);
    const char* end = block + size;
    *present = false;
    for (const char* line = block; line < end;) {
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
        if (!lineEnd) lineEnd = end;
        if (static_cast<size_t>(lineEnd - line) > nameSize && line[nameSize] == ':' &&
            strncasecmp(line, name, nameSize) == 0) {
            const char* begin = line + nameSize + 1;
            const char* valueEnd = lineEnd;
            while (begin < valueEnd && isFieldBlank(*begin)) ++begin;
            while (valueEnd > begin && isFieldBlank(valueEnd[-1])) --valueEnd;
            const std::string found(begin, valueEnd);
            if (*present && found != *value) return false;
            *value = found;
            *present = true;
        }
        line = lineEnd + 1;
    }
    return *present;
}

// A character of an opaque tag (RFC 9110 8.8.3): anything visible but the
// double quote, or a byte past ASCII.
bool isTagCharacter(unsigned char c) { return c == 0x21 || (c >= 0x23 && c <= 0x7e) || c >= 0x80; }

bool isStrongEntityTag(const std::string& tag) {
    const auto isInside = [](char c) { return isTagCharacter(static_cast<unsigned char>(c)); };
    return tag.size() >= 2 && tag.front() == '"' && tag.back() == '"' &&
           std::all_of(tag.begin() + 1, tag.end() - 1, isInside);
}

bool isPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Seconds since 1970 of an HTTP date (any of its three forms); -1 when it
// does not read as one.
long long secondsOf(const std::string& date) {
    return isPrintableAscii(date) && !date.empty() ? static_cast<long long>(curl_getdate(date.c_str(), nullptr)) : -1;
}

} // namespace

std::string strongValidator(const char* block, size_t size) {
    std::string tag;
    bool tagged = false;
    if (fieldValue(block, size, "ETag", &tag, &tagged)) return isStrongEntityTag(tag) ? tag : "";
    if (tagged) return "";
    std::string modified;
    std::string date;
    bool present = false;
    if (!fieldValue(block, size, "Last-Modified", &modified, &present) ||
        !fieldValue(block, size, "Date", &date, &present)) {
        return "";
    }
    const long long changed = secondsOf(modified);
    const long long answered = secondsOf(date);
    return changed >= 0 && answered >= 0 && answered - changed >= 1 ? modified : "";
}

bool carriesValidator(const char* block, size_t size, const std::string& validator) {
    const bool tag = !validator.empty() && validator.front() == '"';
    std::string carried;
    bool present = false;
    return fieldValue(block, size, tag ? "ETag" : "Last-Modified", &carried, &present) && !validator.empty() &&
           carried == validator;
}

} // namespace network
} // namespace cocos2d
