#pragma once

#include "base/Utf8Validator.h"

#include <rapidjson/reader.h>

#include <cstddef>

namespace cocos2d {

// What a reading of JSON text reports, in the order of the text. The calls
// are rapidjson's SAX handler calls, so a rapidjson value can report to a
// handler through Accept too. A reading reports a number as its text, which
// keeps every number exactly as JSON.parse would read it (1e400 included),
// and a string as its UTF-8 text, where a lone surrogate escape ("\ud800"
// with no partner) is kept as the three bytes UTF-8 would give its code unit,
// so no character JSON.parse keeps is lost. A call that returns false stops
// the reading.
class JsonHandler {
public:
    virtual ~JsonHandler() = default;
    virtual bool Null() = 0;
    virtual bool Bool(bool value) = 0;
    virtual bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) = 0;
    virtual bool String(const char* text, rapidjson::SizeType length, bool copy) = 0;
    virtual bool Key(const char* text, rapidjson::SizeType length, bool copy) = 0;
    virtual bool StartObject() = 0;
    virtual bool EndObject(rapidjson::SizeType members) = 0;
    virtual bool StartArray() = 0;
    virtual bool EndArray(rapidjson::SizeType elements) = 0;
};

// Reads JSON text as JSON.parse reads it (RFC 8259: one value, only
// whitespace around it, strings of UTF-8), without recursion, reporting it to
// the handler, and refuses text whose arrays and objects nest more than
// `maxDepth` deep ("[]" nests one deep, "[{}]" two). Whatever walks what was
// read recursively stays within the stack by that bound. The result is
// rapidjson's; text nested too deep, a handler that stops the reading and
// text of 4 GiB or more give kParseErrorTermination, the first at the offset
// of the container past the bound. rapidjson's own reader cannot serve here:
// it refuses numbers past the range of a double and lone surrogates, and
// takes a NUL byte for the end of the text. The text of a script string
// (TextForm::WTF8) may also hold lone surrogates unescaped in its strings, as
// JSON.parse takes them there; they are reported as they stand.
rapidjson::ParseResult parseBoundedJson(const char* text, std::size_t size, std::size_t maxDepth,
                                        JsonHandler& handler, TextForm form = TextForm::UTF8);

} // namespace cocos2d
