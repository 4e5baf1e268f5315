/*
 * Pins down the text that SocketIOPacket reads and writes, with no server or script involved.
 * Frames go through decode and encode, which split and join type, id, endpoint and data. The data
 * of an event frame goes through eventData, which wraps a name and a payload into a JSON object,
 * and readEvent, which takes the name and first argument back out. Most tests run a table of
 * inputs and print the failing input with the failure. The later tables hold both event functions
 * to what a script's JSON.parse accepts, and the last test bounds the memory a read may take.
 */
#include "network/SocketIOPacket.h"

#include "HeapPeak.h"
#include "RandomDoubles.h"

#include <gtest/gtest.h>

using cocos2d::network::SocketIOPacket;
using namespace std::string_literals;

// Colons past the third belong to the data: "3:7:/chat:a:b" gives type 3, id "7", endpoint "/chat"
// and data "a:b". A frame needs its first two colons, so "1::" is read while "3" and "3:x" are
// refused, and "9::" shows that the right shape is not enough when the type is unknown.
TEST(SocketIOPacket, DecodesFramesAndRefusesOtherText) {
    const struct {
        const char* text;
        bool ok;
        int type;
        const char* id;
        const char* endpoint;
        const char* data;
    } cases[] = {
        {"1::", true, 1, "", "", ""},
        {"2::", true, 2, "", "", ""},
        {"3:7:/chat:a:b", true, 3, "7", "/chat", "a:b"},
        {"5:::{\"name\":\"x\"}", true, 5, "", "", "{\"name\":\"x\"}"},
        {"9::", false, 0, "", "", ""},
        {"3", false, 0, "", "", ""},
        {"3:x", false, 0, "", "", ""},
        {"", false, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        SocketIOPacket packet;
        ASSERT_EQ(SocketIOPacket::decode(c.text, packet), c.ok) << c.text;
        // The remaining columns of a refused row are only fillers, and what decode leaves in the
        // packet after a refusal is not pinned down.
        if (!c.ok) continue;
        EXPECT_EQ(packet.type, c.type) << c.text;
        EXPECT_EQ(packet.id, c.id) << c.text;
        EXPECT_EQ(packet.endpoint, c.endpoint) << c.text;
        EXPECT_EQ(packet.data, c.data) << c.text;
    }
}

// The fields are given as type, id, endpoint and data. A heartbeat or connect frame stops after
// the endpoint, while a message keeps its third colon even when its data is empty, giving "3:::".
TEST(SocketIOPacket, EncodesDataOnlyWhereFramesCarryIt) {
    EXPECT_EQ(SocketIOPacket({SocketIOPacket::HEARTBEAT, "", "", ""}).encode(), "2::");
    EXPECT_EQ(SocketIOPacket({SocketIOPacket::CONNECT, "", "/chat", ""}).encode(), "1::/chat");
    EXPECT_EQ(SocketIOPacket({SocketIOPacket::MESSAGE, "", "", ""}).encode(), "3:::");
}

// A payload that parses as JSON goes in as that value, so "5" becomes the number 5. Other text,
// the empty string included, becomes a JSON string with its quotes escaped.
TEST(SocketIOPacket, EventsCarryTheirPayloadAsJsonOrAsAString) {
    const struct {
        const char* payload;
        const char* data;
    } cases[] = {
        {"{\"a\":1}", "{\"name\":\"e\",\"args\":[{\"a\":1}]}"},
        {"5", "{\"name\":\"e\",\"args\":[5]}"},
        {"plain \"text\"", "{\"name\":\"e\",\"args\":[\"plain \\\"text\\\"\"]}"},
        {"", "{\"name\":\"e\",\"args\":[\"\"]}"},
    };
    for (const auto& c : cases) EXPECT_EQ(SocketIOPacket::eventData("e", c.payload), c.data) << c.payload;

    std::string name;
    std::string argument;
    ASSERT_TRUE(SocketIOPacket::readEvent("{\"name\":\"n\",\"args\":[[1,2],3]}", name, argument));
    EXPECT_EQ(name + "|" + argument, "n|[1,2]");
    // The argument still holds "[1,2]" from the read before, so this also checks that an event
    // without "args" empties it.
    ASSERT_TRUE(SocketIOPacket::readEvent("{\"name\":\"n\"}", name, argument));
    EXPECT_EQ(argument, "");
    // Both texts are valid JSON but no events: one is not an object, the other has no name.
    EXPECT_FALSE(SocketIOPacket::readEvent("[1]", name, argument));
    EXPECT_FALSE(SocketIOPacket::readEvent("{\"args\":[]}", name, argument));
}

namespace {

// Depth 3 gives "[[[]]]". The text is valid JSON for each depth from 1 up.
std::string arraysNested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

} // namespace

TEST(SocketIOPacket, EventsNestedPastTheBoundAreRefusedOrSentAsText) {
    // The event object and its argument list take the first two levels.
    const size_t argumentDepth = SocketIOPacket::maxEventDepth - 2;
    // The first two rows sit on either side of the bound, so a shift by one level fails. The last
    // is deep enough to exhaust the stack of a reader that recursed into each level before
    // checking the bound.
    const struct {
        size_t depth;
        bool read;
    } cases[] = {{argumentDepth, true}, {argumentDepth + 1, false}, {1000000, false}};
    for (const auto& c : cases) {
        const std::string nested = arraysNested(c.depth);
        std::string name;
        std::string argument;
        EXPECT_EQ(SocketIOPacket::readEvent("{\"name\":\"deep\",\"args\":[" + nested + "]}", name, argument), c.read)
            << c.depth;
        if (c.read) {
            EXPECT_EQ(argument, nested);
        }
        // An argument past the first is held to the bound as well.
        EXPECT_EQ(SocketIOPacket::readEvent("{\"name\":\"deep\",\"args\":[1," + nested + "]}", name, argument), c.read)
            << c.depth;
        // Text nested too deeply is still sent, but as a string. It consists of brackets alone, so
        // adding quotes is all the escaping it needs.
        const std::string sent = c.read ? nested : "\"" + nested + "\"";
        EXPECT_EQ(SocketIOPacket::eventData("deep", nested), "{\"name\":\"deep\",\"args\":[" + sent + "]}") << c.depth;
    }
}

TEST(SocketIOPacket, ServerEventsGiveTheirFirstArgumentAsJsonParseReadsIt) {
    // The argument's JSON text must read back, in a script's JSON.parse, as
    // the value JSON.parse gives for the server's text; a string argument
    // comes as its text, a lone surrogate as the three bytes of its code
    // unit (the script gets the code unit).
    const struct {
        // A std::string, since two rows hold a NUL byte that a plain C string would end at.
        // Trailing JSON whitespace is accepted, but a NUL after the object is refused. Of repeated
        // "name" or "args" members the last one counts, even when it is {} and so leaves no
        // argument, whereas repeated keys inside an argument stay in its text. Numbers keep their
        // spelling: 1e400 would overflow a double.
        std::string data;
        bool read;
        const char* name;
        const char* argument;
    } cases[] = {
        {R"({"name":"n","args":[0.9424502837770503]})", true, "n", "0.9424502837770503"},
        {R"({"name":"n","args":[[7.038531e-26,2.2250738585072011e-308]]})", true, "n",
         "[7.038531e-26,2.2250738585072011e-308]"},
        {R"({"name":"n","args":[1e400]})", true, "n", "1e400"},
        {R"({"name":"n","args":[[1,3130030555e301,2]]})", true, "n", "[1,3130030555e301,2]"},
        {R"({"name":"n","args":[{"a":-1e400}]})", true, "n", R"({"a":-1e400})"},
        {R"({"name":"n","args":[-0]})", true, "n", "-0"},
        {R"({"name":"n","args":[[-0,1E2,1.0,123456789012345678901234567890]]})", true, "n",
         "[-0,1E2,1.0,123456789012345678901234567890]"},
        {R"({"name":"a","args":[1],"name":"b"})", true, "b", "1"},
        {R"({"name":"n","args":[1],"args":[2]})", true, "n", "2"},
        {R"({"name":"n","args":[1],"args":{}})", true, "n", ""},
        {R"({"name":"n","args":[{"k":1,"k":2}]})", true, "n", R"({"k":1,"k":2})"},
        {R"({"name":"n","args":["\ud800"]})", true, "n", "\xED\xA0\x80"},
        {R"({"name":"n","args":["\ud834\udd1e\u00e9"]})", true, "n", "\xF0\x9D\x84\x9E\xC3\xA9"},
        {R"({"name":"n","args":[["\udc00","\udd1e\ud834","\u0000"]]})", true, "n",
         R"(["\udc00","\udd1e\ud834","\u0000"])"},
        {"{\"name\":\"n\",\"args\":[1]} \t\r\n", true, "n", "1"},
        {"{\"name\":\"nul\",\"args\":[\"a\"]}\0junk"s, false, "", ""},
        {"{\"name\":\"n\",\"args\":[1]}\0"s, false, "", ""},
        {R"({"name":"n","args":[1]} x)", false, "", ""},
        {R"({"name":"a","name":5})", false, "", ""},
        {R"({"name":"n","args":[01]})", false, "", ""},
        {R"({"name":"n","args":[1,{"a" 1}]})", false, "", ""},
        {R"({"name":"n","args":[1,"x",tru]})", false, "", ""},
        {R"({"name":"n","args":[1.]})", false, "", ""},
        {R"({"name":"n","args":["\x"]})", false, "", ""},
        {"{\"name\":\"n\",\"args\":[\"\t\"]}", false, "", ""},
        {"\xEF\xBB\xBF{\"name\":\"n\"}", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string name;
        std::string argument;
        EXPECT_EQ(SocketIOPacket::readEvent(c.data, name, argument), c.read) << c.data;
        if (!c.read) continue;
        EXPECT_EQ(name, c.name) << c.data;
        EXPECT_EQ(argument, c.argument) << c.data;
    }
}

TEST(SocketIOPacket, EmittedPayloadsGoOutAsJsonParseReadsThemOrAsTheirText) {
    // What the server's JSON.parse reads is what JSON.parse reads from the
    // payload; a payload JSON.parse refuses goes out as a string of its text.
    // The wire is UTF-8 throughout: a lone surrogate goes out escaped.
    const struct {
        std::string payload;
        std::string argument;
    } cases[] = {
        {"[0.9424502837770503]", "[0.9424502837770503]"},
        {"[1,3130030555e301,2]", "[1,3130030555e301,2]"},
        {R"({"a":1e400,"b":[-1e400]})", R"({"a":1e400,"b":[-1e400]})"},
        {"-0", "-0"},
        {"[-0.0,1E+2,1.0,5e-324,1e-400]", "[-0.0,1E+2,1.0,5e-324,1e-400]"},
        {R"({"k":1,"k":2})", R"({"k":1,"k":2})"},
        {" \t[1 , {\"a\" : null}]\r\n", R"([1,{"a":null}])"},
        {R"(["\udc00"])", R"(["\udc00"])"},
        {R"("\ud800\u0041\ud834\udd1e")", "\"\\ud800A\xF0\x9D\x84\x9E\""},
        {R"(["\u001f\/\b"])", R"(["\u001f/\b"])"},
        {"[1]\0x"s, R"("[1]\u0000x")"},
        {"\"a\"\0"s, R"("\"a\"\u0000")"},
        {"\xEF\xBB\xBF[1]", "\"\xEF\xBB\xBF[1]\""},
        {"[1,]", R"("[1,]")"},
        {"01", R"("01")"},
        {"NaN", R"("NaN")"},
        {"-Infinity", R"("-Infinity")"},
        {"'a'", R"("'a'")"},
        {"[\"\t\"]", R"("[\"\t\"]")"},
    };
    for (const auto& c : cases) {
        // The name ends in a control character, so each row also checks that names are escaped.
        EXPECT_EQ(SocketIOPacket::eventData("e\x01", c.payload),
                  "{\"name\":\"e\\u0001\",\"args\":[" + c.argument + "]}")
            << c.payload;
    }
}

TEST(SocketIOPacket, LoneSurrogatesOfTheScriptGoOutEscapedInNamesAndPayloads) {
    // Name and payload come as WTF-8, a lone surrogate as the three bytes of
    // its code unit: JSON.parse reads such a unit in a string of the payload,
    // so the payload is JSON, and the wire carries the unit's escape.
    const struct {
        std::string name;
        std::string payload;
        std::string data;
    } cases[] = {
        {"e\xED\xB0\x81", "x", R"({"name":"e\udc01","args":["x"]})"},
        {"e", "\xED\xB0\x80", R"({"name":"e","args":["\udc00"]})"},
        {"e", "[\"\xED\xB0\x80\"]", R"({"name":"e","args":[["\udc00"]]})"},
        {"e", "{\"\xED\xA0\x80k\":[\"v\xED\xBF\xBF\"]}", R"({"name":"e","args":[{"\ud800k":["v\udfff"]}]})"},
        {"e", "\"\xED\xA0\x80\\udc00\"", R"({"name":"e","args":["\ud800\udc00"]})"},
        {"e", "\"\\ud800\xED\xB0\x80\"", R"({"name":"e","args":["\ud800\udc00"]})"},
        {"e", "\"\xF0\x90\x80\x80\xED\xB0\x80\"", "{\"name\":\"e\",\"args\":[\"\xF0\x90\x80\x80\\udc00\"]}"},
        {"e", "[\xED\xB0\x80]", R"({"name":"e","args":["[\udc00]"]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(SocketIOPacket::eventData(c.name, c.payload), c.data) << c.payload;
}

// The comparison is of text, not of values: printing a number again with other digits would fail
// even if it read back equal. The list must have no whitespace between its elements, as eventData
// would drop it.
TEST(SocketIOPacket, DoublesWrittenAsJavaScriptWritesThemCrossBothWaysUnchanged) {
    const std::string list = randomDoubleList(3000, 69);
    EXPECT_EQ(SocketIOPacket::eventData("d", list), "{\"name\":\"d\",\"args\":[" + list + "]}");
    std::string name;
    std::string argument;
    ASSERT_TRUE(SocketIOPacket::readEvent("{\"name\":\"d\",\"args\":[" + list + "]}", name, argument));
    EXPECT_EQ(argument, list);
}

namespace {

// Three times "1," gives "1,1,1,", with the separator left at the end, so callers put it first in
// the piece or add a last element themselves.
std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

} // namespace

TEST(SocketIOPacket, AnEventHoldsAFewTimesItsDataWhateverItsArguments) {
    // Arguments past the first are checked (within the depth), not kept:
    // however many there are, reading the event takes a few times its text
    // at most, as one argument of the same size does.
    if (!HeapPeak::available()) GTEST_SKIP() << "only sanitized builds count the heap";
    constexpr size_t count = 100000;
    const std::string longText(count * 4, 'x');
    const std::string longList = "[" + repeated("1,", count) + "1]";
    // The first four rows pair a small first argument with 100000 more of one kind; the last two
    // make the first argument itself large, which has to be kept.
    const struct {
        std::string args;
        std::string first;
    } cases[] = {
        {"1" + repeated(",0", count), "1"},
        {"\"s\"" + repeated(",\"x\"", count), "s"},
        {"[]" + repeated(",[[1]]", count), "[]"},
        {"{}" + repeated(",{\"k\":[]}", count), "{}"},
        {"\"" + longText + "\"" + repeated(",0", count), longText},
        {longList + repeated(",0", count), longList},
    };
    for (const auto& c : cases) {
        const std::string data = "{\"name\":\"e\",\"args\":[" + c.args + "]}";
        std::string name;
        std::string argument;
        size_t peak = 0;
        {
            // The block holds the read alone: the event text is built before heap exists, and the
            // peak is copied out before heap is destroyed.
            HeapPeak heap;
            ASSERT_TRUE(SocketIOPacket::readEvent(data, name, argument)) << data.substr(0, 60);
            peak = heap.bytes();
        }
        EXPECT_EQ(argument, c.first) << data.substr(0, 60);
        // For the first row the text is 200023 bytes, so the limit is 600069, about 6 bytes for
        // each argument. Keeping even one 8-byte pointer per argument would go over it.
        EXPECT_LT(peak, 3 * data.size()) << data.substr(0, 60);
    }
}
