#include "files/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using cocos2d::Value;
using cocos2d::ValueMap;
using cocos2d::ValueVector;
namespace PropertyList = cocos2d::PropertyList;

ValueMap readMap(const std::string& text) { return PropertyList::readMap(text.data(), text.size()); }

std::string inList(const std::string& body) { return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"; }

std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(PropertyList, EveryValueTypeRoundTrips) {
    ValueMap inner{{"n", Value(-7)}, {"flag", Value(false)}};
    ValueVector list{Value(1), Value("two"), Value(3.25), Value(inner), Value(ValueVector{})};
    const ValueMap map{
        {"text", Value("a <b> & \"c\" 'd' \xE4\xB8\xAD")},
        {"empty", Value("")},
        {"int", Value(2147483647)},
        {"negative", Value(-2147483647 - 1)},
        {"real", Value(0.1)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(list)},
        {"dict", Value(inner)},
        {"emptyDict", Value(ValueMap{})},
    };
    std::string text;
    ASSERT_TRUE(PropertyList::writeMap(map, &text));
    EXPECT_EQ(readMap(text), map) << text;

    std::string vectorText;
    ASSERT_TRUE(PropertyList::writeVector(list, &vectorText));
    EXPECT_EQ(PropertyList::readVector(vectorText.data(), vectorText.size()), list);
}

TEST(PropertyList, DatesDataAndLargeIntegersReadAsTheyMayBeKept) {
    const ValueMap map = readMap(inList("<dict><key>d</key><date>2020-01-02T03:04:05Z</date>"
                                        "<key>b</key><data>AAEC</data><key>big</key><integer>4294967296</integer>"
                                        "<key>r</key><real>-1.5e3</real><key>e</key><string/></dict>"));
    ASSERT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("d").asString(), "2020-01-02T03:04:05Z");
    EXPECT_EQ(map.at("b").asString(), "AAEC");
    EXPECT_EQ(map.at("big").asDouble(), 4294967296.0);
    EXPECT_EQ(map.at("r").asDouble(), -1500.0);
    EXPECT_EQ(map.at("e").asString(), "");
}

TEST(PropertyList, MalformedBinaryAndTooDeepListsGiveNothing) {
    const std::string cases[] = {
        "",
        "garbage",
        std::string("bplist00\xd1\x01\x02", 11),
        inList("<dict><key>a</key></dict>"),
        inList("<dict><string>x</string></dict>"),
        inList("<dict><key>a</key><integer>12x</integer></dict>"),
        inList("<dict><key>a</key><real>abc</real></dict>"),
        inList("<dict><key>a</key><unknown/></dict>"),
        inList("<array/>"),
        "<dict><key>a</key><true/></dict>",
        inList("<dict><key>a</key><true/>"),
        inList("<dict><key>a</key>" + nested("<array>", "</array>", PropertyList::maxDepth, "") + "</dict>"),
        inList(nested("<dict><key>k</key>", "</dict>", 5000, "<true/>")),
    };
    for (const std::string& text : cases) EXPECT_TRUE(readMap(text).empty()) << text.substr(0, 80);
    EXPECT_TRUE(PropertyList::readVector("x", 1).empty());
    EXPECT_TRUE(PropertyList::readMap(nullptr, 0).empty());
}

TEST(PropertyList, NestingUpToTheLimitIsRead) {
    const ValueMap map = readMap(
        inList("<dict><key>a</key>" + nested("<array>", "</array>", PropertyList::maxDepth - 1, "") + "</dict>"));
    EXPECT_EQ(map.size(), 1u);
}

TEST(PropertyList, TheWriterRefusesWhatTheReaderWouldNot) {
    Value deep(ValueVector{});
    for (int i = 0; i < PropertyList::maxDepth + 1; ++i) deep = Value(ValueVector{deep});
    std::string text = "untouched";
    EXPECT_FALSE(PropertyList::writeMap({{"deep", deep}}, &text));
    EXPECT_EQ(text, "untouched");
}

// Every string goes out so that the reader takes it back exactly, or the
// list is refused with a log line naming where it stands: never cut or
// replaced while reported written. Each text is tried as a value, as a key
// and as an item of a nested array.
TEST(PropertyList, TextIsKeptExactlyOrTheListRefused) {
    const struct {
        std::string text;
        bool kept;
        const char* named; // what the log line says the text holds
    } cases[] = {
        {"", true, ""},
        {"a <b> & c ]]>", true, ""},
        {"line\r\nbreaks\rkept\n", true, ""},
        {"  ", true, ""},
        {"\t", true, ""},
        {"\n\r ", true, ""},
        {" padded ", true, ""},
        {"\xEF\xBF\xBD replacement", true, ""},
        {"\xF0\x9F\x98\x80 astral", true, ""},
        {"\x7F\xC2\x85 del and next-line", true, ""},
        {std::string("x\0y", 3), false, "U+0000"},
        {"x\x01y", false, "U+0001"},
        {"\x1B", false, "U+001B"},
        {"x\xED\xA0\x80y", false, "the lone surrogate U+D800"},
        {"x\xED\xB0\x80", false, "the lone surrogate U+DC00"},
        {"\xEF\xBF\xBE", false, "U+FFFE"},
        {"x\xEF\xBF\xBF", false, "U+FFFF"},
        {"\xFF", false, "bytes that are not UTF-8"},
        {"cut \xE4\xB8", false, "bytes that are not UTF-8"},
    };
    for (const auto& c : cases) {
        const ValueMap lists[] = {
            {{"v", Value(c.text)}},
            {{c.text, Value(1)}},
            {{"outer", Value(ValueMap{{"list", Value(ValueVector{Value(1), Value(c.text)})}})}},
        };
        const std::string where[] = {"\"v\"", "\"", "\"outer\" > \"list\" > [1]"};
        for (size_t i = 0; i < 3; ++i) {
            std::string text = "untouched";
            testing::internal::CaptureStdout();
            const bool written = PropertyList::writeMap(lists[i], &text);
            const std::string logged = testing::internal::GetCapturedStdout();
            EXPECT_EQ(written, c.kept) << i << " " << c.named << " " << text;
            if (written) {
                EXPECT_EQ(readMap(text), lists[i]) << i << " " << text;
            } else {
                EXPECT_EQ(text, "untouched");
                EXPECT_NE(logged.find(std::string("at ") + where[i]), std::string::npos) << logged;
                EXPECT_NE(logged.find(std::string("holds ") + c.named), std::string::npos) << logged;
            }
        }
        ValueVector vector{Value(c.text)};
        std::string text;
        testing::internal::CaptureStdout();
        EXPECT_EQ(PropertyList::writeVector(vector, &text), c.kept);
        testing::internal::GetCapturedStdout();
        if (c.kept) EXPECT_EQ(PropertyList::readVector(text.data(), text.size()), vector);
    }
}

} // namespace
