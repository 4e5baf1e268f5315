#pragma once

#include "base/Value.h"

#include <cstddef>
#include <string>

namespace cocos2d {

// The engine's XML property-list reader and writer. A list holds dict,
// array, string, integer, real, true and false; date and data elements are
// read as their text. Anything the reader does not take (a binary list,
// malformed XML, an unknown element, a dict value without its key, nesting
// past maxDepth) gives an empty result and one log line.
namespace PropertyList {

// Containers nested deeper than this are refused.
constexpr int maxDepth = 64;

// The dict at the top of the list, or an empty map.
ValueMap readMap(const char* bytes, size_t size);
// The array at the top of the list, or an empty vector.
ValueVector readVector(const char* bytes, size_t size);

// The XML text of a list holding the map or the vector, which the reader
// takes back exactly; false (and the text untouched) when the value nests
// past maxDepth, or when a key or string holds what XML 1.0 cannot carry
// (U+0000 and the other controls but tab, line feed and carriage return,
// U+FFFE, U+FFFF, lone surrogates, bytes that are not UTF-8): a log line
// names where. Nothing is cut or replaced. Map keys are written in sorted
// order; null values are left out.
bool writeMap(const ValueMap& map, std::string* text);
bool writeVector(const ValueVector& vector, std::string* text);

} // namespace PropertyList

} // namespace cocos2d
