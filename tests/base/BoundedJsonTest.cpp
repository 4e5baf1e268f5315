/*
 * Checks the depth-limited JSON parser together with what consumes its events. Most tests parse a
 * text into ExactJsonWriter and compare the text written, which shows both what is accepted and
 * that numbers and strings survive unchanged. One feeds the writer from a rapidjson document
 * instead, and the last reads chosen members of an object through JsonMembers.
 */
#include "base/BoundedJson.h"
#include "base/ExactJsonWriter.h"
#include "base/JsonMembers.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace std::string_literals;

// arraysNested(2) is "[[]]".
std::string arraysNested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

} // namespace

// Depth counts the arrays and objects open at once, so a bare 7 needs none. A refusal for depth
// gives the offset of the bracket that went too far: in objects, the "[" at offset 10 is the third
// level and fails within 2. The row of a million "[" is within its limit and fails only at the end
// of the text for want of a value, so the parser has to get through that many levels.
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
        // Some texts run to a million characters or more, so the label is cut to 40.
        const std::string label = c.text.substr(0, 40) + " within " + std::to_string(c.maxDepth);
        cocos2d::ExactJsonWriter writer;
        const rapidjson::ParseResult result =
            cocos2d::parseBoundedJson(c.text.data(), c.text.size(), c.maxDepth, writer);
        EXPECT_EQ(result.Code(), c.error) << label;
        if (result.IsError()) {
            EXPECT_EQ(result.Offset(), c.offset) << label;
        } else {
            // The accepted texts are already compact, so the writer must give them back unchanged.
            EXPECT_EQ(writer.text(), c.text) << label;
        }
    }
}

TEST(BoundedJson, ReadsWhatJsonParseReadsAndWritesItSoJsonParseReadsTheSame) {
    // Texts in the manner of the JSONTestSuite: what JSON.parse takes is
    // read and written back compactly, numbers as their text and lone
    // surrogates escaped; what JSON.parse refuses is refused. "" marks a
    // refusal.
    const struct {
        // A std::string, since some texts hold NUL characters: "[1]\0"s has four characters, while
        // a plain C string would end at the NUL and read as a valid [1].
        std::string text;
        // The refusals near the end of the table are broken UTF-8: a raw surrogate, an overlong
        // form, a lone byte, a value above U+10FFFF and a character cut short.
        std::string written;
    } cases[] = {
        {"[0.9424502837770503,7.038531e-26,2.2250738585072011e-308]",
         "[0.9424502837770503,7.038531e-26,2.2250738585072011e-308]"},
        {"[1e400,-1e400,1E+999,1e-400,-0,-0.0,0e0]", "[1e400,-1e400,1E+999,1e-400,-0,-0.0,0e0]"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {" {\"a\" : 1 , \"a\":[ true,false , null ] }\n", R"({"a":1,"a":[true,false,null]})"},
        {R"(["\u0041\u00e9\u4e2d\ud834\udd1e","é中𝄞"])", R"(["Aé中𝄞","é中𝄞"])"},
        {R"(["\ud800","\udc00","\udd1e\ud834","\ud800\u0041","\uDBFF\uDFFF"])",
         "[\"\\ud800\",\"\\udc00\",\"\\udd1e\\ud834\",\"\\ud800A\",\"\xF4\x8F\xBF\xBF\"]"},
        {R"({"\udfaa":0})", R"({"\udfaa":0})"},
        {R"(["\"\\\/\b\f\n\r\t\u0000\u001F\u007f"])", "[\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0000\\u001f\x7f\"]"},
        {"\"\xF0\x9F\x98\x80\"", "\"\xF0\x9F\x98\x80\""},
        {"[1]\0"s, ""},
        {"[1]\0 "s, ""},
        {"\0[1]"s, ""},
        {"\xEF\xBB\xBF[1]", ""},
        {"[1] x", ""},
        {"", ""},
        {" ", ""},
        {"[01]", ""},
        {"[1.]", ""},
        {"[.5]", ""},
        {"[+1]", ""},
        {"[1e]", ""},
        {"[1e+]", ""},
        {"[-]", ""},
        {"[0x1]", ""},
        {"[NaN]", ""},
        {"[Infinity]", ""},
        {"[-Infinity]", ""},
        {"['a']", ""},
        {"[tru]", ""},
        {"[nul]", ""},
        {"[1,]", ""},
        {"[,1]", ""},
        {R"({"a":1,})", ""},
        {R"({"a" 1})", ""},
        {R"({a:1})", ""},
        {R"({1:1})", ""},
        {"[\"\t\"]", ""},
        {"[\"\n\"]", ""},
        {"[\"\0\"]"s, ""},
        {R"(["\x"])", ""},
        {R"(["\u00G0"])", ""},
        {R"(["\u12"])", ""},
        {R"(["\)", ""},
        {R"(["a)", ""},
        {"[\"\xED\xA0\x80\"]", ""},
        {"[\"\xC0\xAF\"]", ""},
        {"[\"\xE9\"]", ""},
        {"[\"\xF4\x90\x80\x80\"]", ""},
        {"[\"\xE4\xB8\"]", ""},
        {"[1]\xE2\x80\xA8", ""},
        {"[\v1]", ""},
    };
    for (const auto& c : cases) {
        cocos2d::ExactJsonWriter writer;
        const bool read = !cocos2d::parseBoundedJson(c.text.data(), c.text.size(), 512, writer).IsError();
        // An empty string can mark a refusal because a text that is accepted writes at least one
        // character.
        EXPECT_EQ(read, !c.written.empty()) << c.text;
        if (read) {
            EXPECT_EQ(writer.text(), c.written) << c.text;
        }
    }
}

TEST(BoundedJson, ScriptTextMayHoldLoneSurrogatesInItsStrings) {
    // WTF-8: a lone surrogate as the three bytes of its code unit, as
    // JSON.parse takes it in a string; a pair is one character, and only
    // strings hold surrogates. "" marks a refusal.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"[\"\xED\xA0\x80\"]", R"(["\ud800"])"},
        {"[\"a\xED\xBF\xBF\xF0\x90\x80\x80\"]", "[\"a\\udfff\xF0\x90\x80\x80\"]"},
        {"{\"\xED\xB0\x80\":1}", R"({"\udc00":1})"},
        {"[\"\xED\xB0\x80\xED\xA0\x80\"]", R"(["\udc00\ud800"])"},
        {"[\"\xED\xA0\x80\\udc00\"]", R"(["\ud800\udc00"])"},
        {"[\"\\ud800\xED\xB0\x80\"]", R"(["\ud800\udc00"])"},
        {"[\"\xED\xA0\x80\xED\xB0\x80\"]", ""},
        {"[\xED\xA0\x80]", ""},
        {"[\"\xED\xA0\"]", ""},
        {"[\"\xC0\xAF\"]", ""},
    };
    for (const auto& c : cases) {
        cocos2d::ExactJsonWriter writer;
        // The last argument makes the difference: the test above leaves it out, and there the same
        // raw surrogate is refused.
        const bool read =
            !cocos2d::parseBoundedJson(c.text.data(), c.text.size(), 512, writer, cocos2d::TextForm::WTF8).IsError();
        EXPECT_EQ(read, !c.written.empty()) << c.text;
        if (read) {
            EXPECT_EQ(writer.text(), c.written) << c.text;
        }
    }
}

TEST(BoundedJson, DocumentValuesWriteAsJsonStringifyWritesThem) {
    rapidjson::Document document;
    document.Parse(R"({"i":-3,"u":4294967295,"big":18446744073709551615,"d":0.5,"s":"a\u0001"})");
    // JSON text has no infinity or NaN, so these members are added by hand; the writer turns both
    // into null, as JSON.stringify does.
    document.AddMember("inf", std::numeric_limits<double>::infinity(), document.GetAllocator());
    document.AddMember("nan", std::nan(""), document.GetAllocator());
    document.AddMember("lone", rapidjson::Value("\xED\xB0\x80", document.GetAllocator()), document.GetAllocator());
    cocos2d::ExactJsonWriter writer;
    // The document replays itself as typed events, so here the writer formats integers and doubles
    // itself.
    document.Accept(writer);
    EXPECT_EQ(writer.text(),
              R"({"i":-3,"u":4294967295,"big":18446744073709551615,"d":0.5,"s":"a\u0001","inf":null,"nan":null,)"
              R"("lone":"\udc00"})");
}

TEST(BoundedJson, MembersKeepTheLastOfANameAsJsonParseDoes) {
    // Members in the first list are kept whole; those in the second are split into their elements.
    cocos2d::JsonMembers members({"name", "seq"}, {"list"});
    // The second "name" replaces the first, and the one inside "x" does not count, although it
    // comes last, because only the outer object's members are matched.
    ASSERT_TRUE(members.read(
        R"({"name":"a","list":[1,"x",{"k":[2]},["y"]],"seq":{"s":[-0]},"name":"b","x":{"name":1}})", 64));
    ASSERT_NE(members.member("name"), nullptr);
    EXPECT_TRUE(members.member("name")->isString);
    EXPECT_EQ(members.member("name")->text, "b");
    EXPECT_EQ(members.member("seq")->json(), R"({"s":[-0]})");
    const std::vector<cocos2d::JsonPart>* list = members.elements("list");
    ASSERT_NE(list, nullptr);
    std::string parts;
    // A string element holds its bare text and any other its JSON text, so isString is needed to
    // tell the string x from raw JSON.
    for (const cocos2d::JsonPart& part : *list) parts += (part.isString ? "s:" : "j:") + part.text + "|";
    EXPECT_EQ(parts, R"(j:1|s:x|j:{"k":[2]}|j:["y"]|)");

    // Reading again drops what the first read found, so "name" is gone. The last "list" is an
    // object, so there are no elements, not even those of the earlier array.
    ASSERT_TRUE(members.read(R"({"list":[1],"list":{},"seq":"\ud800"})", 64));
    EXPECT_EQ(members.elements("list"), nullptr);
    EXPECT_EQ(members.member("name"), nullptr);
    EXPECT_EQ(members.member("seq")->json(), R"("\ud800")");

    // Two roots that are not objects, a text cut short, and one nested four deep against a limit
    // of 3. A failed read also clears the "seq" left from the read before.
    for (const char* refused : {"[]", "\"x\"", "{\"name\":", "{\"seq\":[[[1]]]}"}) {
        EXPECT_FALSE(members.read(refused, 3)) << refused;
        EXPECT_EQ(members.member("seq"), nullptr) << refused;
    }
}
