#pragma once

#include "base/BoundedJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {

// Writes what a reading reports as compact JSON text that JSON.parse reads
// as the value JSON.parse reads from the text that was read: numbers as the
// text they were read from, strings escaped as JSON.stringify escapes them,
// a lone surrogate a reading kept as its \uXXXX escape, so the text is UTF-8
// throughout. rapidjson values write through Accept as well; a number of
// theirs that is not finite is written null, as JSON.stringify writes it.
// Nothing makes a write fail: what was reported whole is written whole.
class ExactJsonWriter final : public JsonHandler {
public:
    ExactJsonWriter() : writer_(buffer_) {}

    bool Null() override { return writer_.Null(); }
    bool Bool(bool value) override { return writer_.Bool(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) override {
        return writer_.RawValue(text, length, rapidjson::kNumberType);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) override { return writeQuoted(text, length); }
    bool Key(const char* text, rapidjson::SizeType length, bool) override { return writeQuoted(text, length); }
    bool StartObject() override { return writer_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) override { return writer_.EndObject(members); }
    bool StartArray() override { return writer_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) override { return writer_.EndArray(elements); }

    bool Int(int value) { return writer_.Int(value); }
    bool Uint(unsigned value) { return writer_.Uint(value); }
    bool Int64(std::int64_t value) { return writer_.Int64(value); }
    bool Uint64(std::uint64_t value) { return writer_.Uint64(value); }
    bool Double(double value);

    bool String(const std::string& text) { return writeQuoted(text.data(), text.size()); }
    bool Key(const char* name) { return writeQuoted(name, std::char_traits<char>::length(name)); }
    // A whole value given as JSON text this writer (or its like) wrote.
    bool RawValue(const std::string& json) {
        return writer_.RawValue(json.data(), json.size(), rapidjson::kObjectType);
    }

    std::string text() const { return std::string(buffer_.GetString(), buffer_.GetSize()); }

    // The text as a JSON string, quotes included.
    static std::string quoted(const std::string& text);

private:
    bool writeQuoted(const char* text, std::size_t length);

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
    std::string quoted_;
};

} // namespace cocos2d
