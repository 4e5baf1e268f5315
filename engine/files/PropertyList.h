#pragma once

#include "base/Value.h"

#include <cstddef>
#include <string>

namespace cocos2d {

// The engine's XML property-list reader and writer. A list holds dict,
// array, string, integer, real, true and false; date and data elements are
// read as their text. The reader reads what Python's plistlib reads, as
// editors and packers write it: any of the encodings prepareXml reads, text
// split by comments, processing instructions and CDATA sections, text that
// is all white space, numbers with white space around them (and, as Python
// reads them, a sign, underscores between digits, hexadecimal integers), and
// of several values under <plist> the last. Anything it does not take (no
// bytes, a binary list, XML that is not well-formed, a reference to a
// character XML does not allow such as "&#0;", an unknown element, an
// element inside a text, a <true> or a <false>, a dict value without its
// key, nesting past maxDepth, an element with more than maxXmlAttributes
// attributes) gives an empty result and one log line naming the source:
// never a part of a value.
namespace PropertyList {

// Containers nested deeper than this are refused, by the reader and the
// writer, with a log line naming the limit.
constexpr int maxDepth = 64;

// The one log line of a list refused: "PropertyList: <source>: <failure>;
// nothing is read". Also that of a list file that cannot be read.
void logRefusal(const std::string& source, const std::string& failure);

// The dict at the top of the list, or an empty map; `source` names the list
// (its file) in the log line of a refusal.
ValueMap readMap(const char* bytes, size_t size, const std::string& source = "a list given as text");
// The array at the top of the list, or an empty vector.
ValueVector readVector(const char* bytes, size_t size, const std::string& source = "a list given as text");
// The value at the top of the list, whatever it is, or the empty value.
// A non-empty `encoding` is the one the bytes are in, whatever the list
// declares (a script's text, characters already, is read as UTF-8; a lone
// surrogate it keeps as its three bytes is refused as a character XML does
// not allow).
Value readValue(const char* bytes, size_t size, const std::string& source, const std::string& encoding);

// Receives a list's values as the reader meets them, in the document's
// order: each dict and array opened, its entries (in a dict each value after
// its key), and closed. A value with nothing open is a value at the top of
// the list and replaces any before it (of several under <plist> the last is
// the list). A method answers false when it cannot hold the value: the
// reading stops and the list is refused as too large. What a refused list
// gave the builder is no part of any list.
class ListBuilder {
public:
    virtual ~ListBuilder() = default;
    virtual bool openDict() = 0;
    virtual bool openArray() = 0;
    virtual bool close() = 0;
    // The key of the open dict's next value.
    virtual bool key(const std::string& name) = 0;
    // A string (also a date's or data's text), an integer, a real or a boolean.
    virtual bool scalar(Value&& value) = 0;
};

// Reads the list into the builder, as readValue reads it (the same
// `encoding`); false, with the log line naming the source, when the list is
// refused.
bool read(const char* bytes, size_t size, const std::string& source, const std::string& encoding,
          ListBuilder& builder);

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
