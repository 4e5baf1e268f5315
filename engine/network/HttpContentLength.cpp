/*
 * Folds the Content-Length lines of one header block into a single length. Each line is split at
 * its commas, and its members are trimmed, parsed and compared with the length kept so far. A
 * member that fails marks the whole block malformed, which lasts until clear().
 */
#include "network/HttpContentLength.h"

#include <algorithm>
#include <limits>
#include <strings.h>

namespace cocos2d {
namespace network {

namespace {

constexpr char headerName[] = "Content-Length:";
constexpr size_t headerNameSize = sizeof headerName - 1;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The number the digits spell, or -1 when they are none, hold something
// else or spell more than 63 bits hold.
int64_t decimalOf(const char* begin, const char* end) {
    if (begin == end) return -1;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (const char* at = begin; at != end; ++at) {
        if (*at < '0' || *at > '9') return -1;
        const int digit = *at - '0';
        // Tested before multiplying, since signed overflow is undefined: after 922337203685477580
        // a digit 7 still fits, but for 8 the quotient is one less and the number is refused.
        if (value > (most - digit) / 10) return -1;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

void HttpContentLength::takeHeaderLine(const char* data, size_t size) {
    if (size < headerNameSize || strncasecmp(data, headerName, headerNameSize) != 0) return;
    const char* end = data + size;
    const char* member = data + headerNameSize;
    // Each member of the list, without the blanks around it.
    while (true) {
        const char* comma = member;
        while (comma != end && *comma != ',') ++comma;
        const char* first = member;
        const char* last = comma;
        while (first != last && isBlank(*first)) ++first;
        while (last != first && isBlank(last[-1])) --last;
        // An empty member is passed on too, so "10," or a line without a value ends up malformed.
        takeValue(first, last);
        if (comma == end) return;
        member = comma + 1;
    }
}

void HttpContentLength::takeHeaderBlock(const char* data, size_t size) {
    const char* end = data + size;
    for (const char* line = data; line < end;) {
        const char* lineEnd = std::find(line, end, '\n');
        takeHeaderLine(line, static_cast<size_t>(lineEnd - line));
        line = lineEnd + 1;
    }
}

void HttpContentLength::clear() {
    length_ = -1;
    malformed_ = false;
}

void HttpContentLength::takeValue(const char* begin, const char* end) {
    const int64_t value = decimalOf(begin, end);
    // length_ is -1 until a value is accepted: "10, 10" passes, while "10, 11" keeps 10 in length_
    // but makes length() give -1.
    if (value < 0 || (length_ >= 0 && value != length_)) {
        malformed_ = true;
        return;
    }
    length_ = value;
}

} // namespace network
} // namespace cocos2d
