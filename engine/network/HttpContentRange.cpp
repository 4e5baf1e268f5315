#include "network/HttpContentRange.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace cocos2d {
namespace network {

namespace {

constexpr char rangeFieldName[] = "content-range:";
constexpr char rangeUnit[] = "bytes ";
constexpr int64_t mostRangeNumber = INT64_MAX;

bool isRangeBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The decimal number at the start of [begin, end), which `begin` passes;
// -1 without a digit or past what 63 bits hold.
int64_t numberAt(const char*& begin, const char* end) {
    if (begin == end || !std::isdigit(static_cast<unsigned char>(*begin))) return -1;
    int64_t number = 0;
    for (; begin < end && std::isdigit(static_cast<unsigned char>(*begin)); ++begin) {
        const int value = *begin - '0';
        if (number > (mostRangeNumber - value) / 10) return -1;
        number = number * 10 + value;
    }
    return number;
}

// "*/<length>": the length, -1 when it is anything else.
int64_t unsatisfiedLengthOf(const char* begin, const char* end) {
    if (end - begin < 2 || begin[0] != '*' || begin[1] != '/') return -1;
    begin += 2;
    const int64_t length = numberAt(begin, end);
    return begin == end ? length : -1;
}

// "<first>-<last>/<complete or *>": the part; none when it is anything else.
ContentRange partOf(const char* begin, const char* end) {
    ContentRange part;
    part.first = numberAt(begin, end);
    if (part.first < 0 || begin == end || *begin++ != '-') return {};
    part.last = numberAt(begin, end);
    if (part.last < part.first || begin == end || *begin++ != '/') return {};
    if (end - begin == 1 && *begin == '*') return part;
    part.complete = numberAt(begin, end);
    return begin == end && part.last < part.complete ? part : ContentRange{};
}

bool isRead(int64_t length) { return length >= 0; }
bool isRead(const ContentRange& part) { return part.first >= 0; }
bool same(int64_t one, int64_t other) { return one == other; }
bool same(const ContentRange& one, const ContentRange& other) {
    return one.first == other.first && one.last == other.last && one.complete == other.complete;
}

// What `read` finds in the value of each Content-Range line after its
// unit, blanks around the value left out; `none` without such a line, when
// one reads as nothing, or when two read differently.
template <class Value>
Value readRangeLines(const char* block, size_t size, Value (*read)(const char*, const char*), Value none) {
    Value found = none;
    const char* end = block + size;
    for (const char* line = block; line < end;) {
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
        if (!lineEnd) lineEnd = end;
        const size_t nameSize = sizeof rangeFieldName - 1;
        if (static_cast<size_t>(lineEnd - line) >= nameSize && strncasecmp(line, rangeFieldName, nameSize) == 0) {
            const char* begin = line + nameSize;
            const char* valueEnd = lineEnd;
            while (begin < valueEnd && isRangeBlank(*begin)) ++begin;
            while (valueEnd > begin && isRangeBlank(valueEnd[-1])) --valueEnd;
            const size_t unitSize = sizeof rangeUnit - 1;
            if (static_cast<size_t>(valueEnd - begin) < unitSize || strncasecmp(begin, rangeUnit, unitSize) != 0) {
                return none;
            }
            const Value value = read(begin + unitSize, valueEnd);
            if (!isRead(value) || (isRead(found) && !same(found, value))) return none;
            found = value;
        }
        line = lineEnd + 1;
    }
    return found;
}

} // namespace

int64_t unsatisfiedRangeLength(const char* block, size_t size) {
    return readRangeLines<int64_t>(block, size, unsatisfiedLengthOf, -1);
}

ContentRange partialRange(const char* block, size_t size) {
    return readRangeLines<ContentRange>(block, size, partOf, {});
}

} // namespace network
} // namespace cocos2d
