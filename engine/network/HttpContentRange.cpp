#include "network/HttpContentRange.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace cocos2d {
namespace network {

namespace {

constexpr char rangeFieldName[] = "content-range:";
constexpr char rangeUnitAndStar[] = "bytes */";
constexpr int64_t mostRangeLength = INT64_MAX;

bool isRangeBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The length of one line's value, -1 when it is no "bytes */<digits>".
int64_t lengthOfValue(const char* begin, const char* end) {
    while (begin < end && isRangeBlank(*begin)) ++begin;
    while (end > begin && isRangeBlank(end[-1])) --end;
    const size_t prefix = sizeof rangeUnitAndStar - 1;
    if (static_cast<size_t>(end - begin) <= prefix || strncasecmp(begin, rangeUnitAndStar, prefix) != 0) return -1;
    int64_t length = 0;
    for (const char* digit = begin + prefix; digit < end; ++digit) {
        if (!std::isdigit(static_cast<unsigned char>(*digit))) return -1;
        const int value = *digit - '0';
        if (length > (mostRangeLength - value) / 10) return -1;
        length = length * 10 + value;
    }
    return length;
}

} // namespace

int64_t unsatisfiedRangeLength(const char* block, size_t size) {
    int64_t found = -1;
    const char* end = block + size;
    for (const char* line = block; line < end;) {
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
        if (!lineEnd) lineEnd = end;
        const size_t nameSize = sizeof rangeFieldName - 1;
        if (static_cast<size_t>(lineEnd - line) >= nameSize && strncasecmp(line, rangeFieldName, nameSize) == 0) {
            const int64_t length = lengthOfValue(line + nameSize, lineEnd);
            if (length < 0 || (found >= 0 && found != length)) return -1;
            found = length;
        }
        line = lineEnd + 1;
    }
    return found;
}

} // namespace network
} // namespace cocos2d
