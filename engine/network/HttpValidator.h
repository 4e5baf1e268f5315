#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {
namespace network {

// The validator of an answer that a later request may send as If-Range to
// ask for the rest of the same file (RFC 9110 13.1.5): its ETag when that
// is a strong entity tag, or, for an answer without any ETag, its
// Last-Modified date when the date is strong (8.8.2.2): at least a second
// before the answer's own Date. Read from the answer's header block, lines
// ending at "\n", names in any case, blanks around the values left out.
// Empty without one: a weak or malformed ETag, a field given twice with
// different values, a date that does not read as one, a date that holds
// anything but printable ASCII.
std::string strongValidator(const char* block, size_t size);

// Whether an answer (its header block, read as above) carries that strong
// validator, so that its part may be joined with what an answer under the
// validator left (RFC 9110 15.3.7.3): an entity tag as its ETag, a date as
// its Last-Modified, each given once, the same text.
bool carriesValidator(const char* block, size_t size, const std::string& validator);

} // namespace network
} // namespace cocos2d
