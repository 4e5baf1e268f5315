// The depth-bounded JSON reader over any bytes, written back by the exact
// writer. What it reads writes as UTF-8 that reads again to the same text;
// an error lies within the text; and whatever rapidjson's own reader takes
// (text without a NUL byte, whose end rapidjson takes it for) it takes too.
#include "FuzzCheck.h"
#include "base/BoundedJson.h"
#include "base/ExactJsonWriter.h"
#include "base/Utf8Validator.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string>

namespace {

constexpr std::size_t depth = 1 << 20;

bool isUtf8(const std::string& text) {
    cocos2d::Utf8Validator validator;
    return validator.feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) &&
           validator.atCharacterEnd();
}

bool rapidjsonReads(const std::string& text) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::BaseReaderHandler<> handler;
    rapidjson::Reader reader;
    return !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(stream, handler)
                .IsError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cocos2d::ExactJsonWriter writer;
    const rapidjson::ParseResult result = cocos2d::parseBoundedJson(text.data(), text.size(), depth, writer);
    if (result.IsError()) {
        FUZZ_CHECK(result.Offset() <= text.size());
        FUZZ_CHECK(text.find('\0') != std::string::npos || !rapidjsonReads(text));
        return 0;
    }
    const std::string written = writer.text();
    FUZZ_CHECK(isUtf8(written));
    cocos2d::ExactJsonWriter again;
    FUZZ_CHECK(!cocos2d::parseBoundedJson(written.data(), written.size(), depth, again).IsError());
    FUZZ_CHECK(again.text() == written);
    return 0;
}
