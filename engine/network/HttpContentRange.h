#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {
namespace network {

// The complete length that an answer to a range the server cannot serve
// (416) gives in its Content-Range line, "bytes */<length>" (RFC 9110
// 14.4), read from its header block, lines ending at "\n"; -1 without such
// a line, with several that differ, or with one that is anything else
// (the name in any case, blanks around the value, digits only, at most
// what 63 bits hold).
int64_t unsatisfiedRangeLength(const char* block, size_t size);

// The part that a partial answer (206) carries, as its Content-Range line
// gives it, "bytes <first>-<last>/<complete>": the positions of its first
// and last bytes and the length of the whole file, -1 where it is "*"
// (unknown).
struct ContentRange {
    int64_t first = -1;
    int64_t last = -1;
    int64_t complete = -1;
};

// That part read as above; its first byte -1 without such a line, with
// several that differ, or with one whose last byte comes before its first
// or not before the complete length.
ContentRange partialRange(const char* block, size_t size);

} // namespace network
} // namespace cocos2d
