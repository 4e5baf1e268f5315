#include "base/BoundedJson.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace {

std::string arraysNested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string written(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

} // namespace

TEST(BoundedJson, ReadsTextWithinTheDepthAndRefusesDeeperText) {
    const std::string objects = R"({"a":{"b":[1,"x",null,true,-2.5,18446744073709551615]}})";
    const struct {
        std::string text;
        size_t maxDepth;
        rapidjson::ParseErrorCode error;
        size_t offset;
    } cases[] = {
        {"7", 0, rapidjson::kParseErrorNone, 0},
        {"[]", 1, rapidjson::kParseErrorNone, 0},
        {"[]", 0, rapidjson::kParseErrorTermination, 0},
        {objects, 3, rapidjson::kParseErrorNone, 0},
        {objects, 2, rapidjson::kParseErrorTermination, 10},
        {"[[],{},[[]]]", 3, rapidjson::kParseErrorNone, 0},
        {"[[],{},[[]]]", 2, rapidjson::kParseErrorTermination, 8},
        {arraysNested(512), 512, rapidjson::kParseErrorNone, 0},
        {arraysNested(513), 512, rapidjson::kParseErrorTermination, 512},
        {arraysNested(1000000), 512, rapidjson::kParseErrorTermination, 512},
        {std::string(1000000, '['), 1000000, rapidjson::kParseErrorValueInvalid, 1000000},
        {"[1,", 512, rapidjson::kParseErrorValueInvalid, 3},
        {"[] x", 512, rapidjson::kParseErrorDocumentRootNotSingular, 3},
    };
    for (const auto& c : cases) {
        const std::string label = c.text.substr(0, 40) + " within " + std::to_string(c.maxDepth);
        rapidjson::Document document;
        document.SetObject();
        const rapidjson::ParseResult result =
            cocos2d::parseBoundedJson(c.text.data(), c.text.size(), c.maxDepth, &document);
        EXPECT_EQ(result.Code(), c.error) << label;
        if (result.IsError()) {
            EXPECT_EQ(result.Offset(), c.offset) << label;
            EXPECT_TRUE(document.IsNull()) << label;
        } else {
            EXPECT_EQ(written(document), c.text) << label;
        }
    }
}
