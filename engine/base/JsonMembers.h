#pragma once

#include "base/BoundedJson.h"
#include "base/ExactJsonWriter.h"

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {

// A value of JSON text as a script gets it: a string as its text, any other
// value as the compact JSON text ExactJsonWriter writes, which JSON.parse
// reads as it reads the value itself.
struct JsonPart {
    bool isString = false;
    std::string text;

    std::string json() const { return isString ? ExactJsonWriter::quoted(text) : text; }
};

// Some members of a JSON object, read as JSON.parse reads them: of members
// of one name, the last counts. Members asked for whole are kept as a part
// each; members asked for by their elements are kept, when their value is an
// array, as a part for each of its first `elementsKept` elements, and count
// as absent otherwise. Other members and elements are read and dropped: they
// cost the reading's time, not memory.
class JsonMembers final : private JsonHandler {
public:
    JsonMembers(std::vector<std::string> whole, std::vector<std::string> byElements,
                std::size_t elementsKept = std::numeric_limits<std::size_t>::max())
        : wantedWhole_(std::move(whole)), wantedByElements_(std::move(byElements)), elementsKept_(elementsKept) {}

    // Reads the text with parseBoundedJson. False, keeping nothing, when it
    // is no JSON object within the depth.
    bool read(const std::string& text, std::size_t maxDepth);

    const JsonPart* member(const std::string& name) const;
    const std::vector<JsonPart>* elements(const std::string& name) const;

private:
    enum class Kind { SCALAR, STRING, OBJECT, ARRAY };

    bool Null() override { return scalar([](ExactJsonWriter& w) { return w.Null(); }); }
    bool Bool(bool value) override {
        return scalar([value](ExactJsonWriter& w) { return w.Bool(value); });
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) override {
        return scalar([=](ExactJsonWriter& w) { return w.RawNumber(text, length, copy); });
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) override;
    bool Key(const char* text, rapidjson::SizeType length, bool copy) override;
    bool StartObject() override { return opens(Kind::OBJECT); }
    bool EndObject(rapidjson::SizeType members) override { return closes(Kind::OBJECT, members); }
    bool StartArray() override { return opens(Kind::ARRAY); }
    bool EndArray(rapidjson::SizeType elements) override { return closes(Kind::ARRAY, elements); }

    template <typename Write>
    bool scalar(Write write) {
        valueBegins(Kind::SCALAR);
        if (ExactJsonWriter* writer = partWriter()) {
            write(*writer);
            valueEnded();
        }
        return true;
    }

    bool opens(Kind kind);
    bool closes(Kind kind, rapidjson::SizeType count);
    // As a value begins: a part takes it where it is one asked for.
    void valueBegins(Kind kind);
    void memberBegins(Kind kind);
    void startPart(JsonPart& part);
    // The writer of the part taking the value being read, if one does.
    ExactJsonWriter* partWriter();
    // As a value ends: the part that took it is whole when it began with it.
    void valueEnded();

    const std::vector<std::string> wantedWhole_;
    const std::vector<std::string> wantedByElements_;
    const std::size_t elementsKept_;
    std::map<std::string, JsonPart> whole_;
    std::map<std::string, std::vector<JsonPart>> byElements_;

    // Containers open where the reading stands.
    std::size_t depth_ = 0;
    bool rootIsObject_ = false;
    // The name of the root's member being read.
    std::string name_;
    // The elements of the member being read, while its array is open.
    std::vector<JsonPart>* elements_ = nullptr;
    // The part taking the value being read, and the depth it began at; its
    // writer is made unless the value is a string.
    JsonPart* part_ = nullptr;
    std::size_t partDepth_ = 0;
    std::optional<ExactJsonWriter> writer_;
};

} // namespace cocos2d
