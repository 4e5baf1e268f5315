#include "base/BoundedJson.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace cocos2d {

namespace {

// Hands every event to the document under construction, and stops the read at
// the first container past the bound.
class DepthBoundHandler {
public:
    DepthBoundHandler(rapidjson::Document& document, std::size_t maxDepth) : document_(document), maxDepth_(maxDepth) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document_.Key(text, length, copy); }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return leave() && document_.EndObject(members); }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return leave() && document_.EndArray(elements); }

private:
    bool enter() { return ++depth_ <= maxDepth_; }
    bool leave() {
        --depth_;
        return true;
    }

    rapidjson::Document& document_;
    const std::size_t maxDepth_;
    std::size_t depth_ = 0;
};

} // namespace

rapidjson::ParseResult parseBoundedJson(const char* text, std::size_t size, std::size_t maxDepth,
                                        rapidjson::Document* document) {
    rapidjson::ParseResult result;
    auto read = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text, size);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        rapidjson::Reader reader;
        DepthBoundHandler handler(target, maxDepth);
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        return !result.IsError();
    };
    document->Populate(read);
    if (result.IsError()) document->SetNull();
    return result;
}

} // namespace cocos2d
