// The depth-bounded JSON reader over any bytes, written back by the exact
// writer. What it reads writes as UTF-8 that reads again to the same text;
// an error lies within the text; and whatever rapidjson's own reader takes
// (text without a NUL byte, whose end rapidjson takes it for) it takes too.
// Read as a script's text (WTF-8), it takes all that and lone surrogates in
// strings besides, and writes UTF-8 all the same.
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
    cocos2d::Utf8Validator validator(cocos2d::TextForm::UTF8);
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

// Written text is UTF-8 that reads again; what that reading writes.
std::string rewritten(const std::string& written) {
    FUZZ_CHECK(isUtf8(written));
    cocos2d::ExactJsonWriter again;
    FUZZ_CHECK(!cocos2d::parseBoundedJson(written.data(), written.size(), depth, again).IsError());
    return again.text();
}

// The text read as a script's (WTF-8): it takes what the UTF-8 reading took
// (null when that refused it) and writes it alike, and what else it takes
// writes as UTF-8 JSON too.
void checkScriptText(const std::string& text, const std::string* utf8Written) {
    cocos2d::ExactJsonWriter writer;
    if (cocos2d::parseBoundedJson(text.data(), text.size(), depth, writer, cocos2d::TextForm::WTF8).IsError()) {
        FUZZ_CHECK(!utf8Written);
        return;
    }
    const std::string written = writer.text();
    FUZZ_CHECK(!utf8Written || written == *utf8Written);
    rewritten(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cocos2d::ExactJsonWriter writer;
    const rapidjson::ParseResult result = cocos2d::parseBoundedJson(text.data(), text.size(), depth, writer);
    if (result.IsError()) {
        checkScriptText(text, nullptr);
        FUZZ_CHECK(result.Offset() <= text.size());
        FUZZ_CHECK(text.find('\0') != std::string::npos || !rapidjsonReads(text));
        return 0;
    }
    const std::string written = writer.text();
    checkScriptText(text, &written);
    FUZZ_CHECK(rewritten(written) == written);
    return 0;
}
