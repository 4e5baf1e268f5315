#include "network/SocketIOPacket.h"

#include <gtest/gtest.h>

using cocos2d::network::SocketIOPacket;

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
        if (!c.ok) continue;
        EXPECT_EQ(packet.type, c.type) << c.text;
        EXPECT_EQ(packet.id, c.id) << c.text;
        EXPECT_EQ(packet.endpoint, c.endpoint) << c.text;
        EXPECT_EQ(packet.data, c.data) << c.text;
    }
}

TEST(SocketIOPacket, EncodesDataOnlyWhereFramesCarryIt) {
    EXPECT_EQ(SocketIOPacket({SocketIOPacket::HEARTBEAT, "", "", ""}).encode(), "2::");
    EXPECT_EQ(SocketIOPacket({SocketIOPacket::CONNECT, "", "/chat", ""}).encode(), "1::/chat");
    EXPECT_EQ(SocketIOPacket({SocketIOPacket::MESSAGE, "", "", ""}).encode(), "3:::");
}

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
    ASSERT_TRUE(SocketIOPacket::readEvent("{\"name\":\"n\"}", name, argument));
    EXPECT_EQ(argument, "");
    EXPECT_FALSE(SocketIOPacket::readEvent("[1]", name, argument));
    EXPECT_FALSE(SocketIOPacket::readEvent("{\"args\":[]}", name, argument));
}

namespace {

std::string arraysNested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

} // namespace

TEST(SocketIOPacket, EventsNestedPastTheBoundAreRefusedOrSentAsText) {
    // The event object and its argument list take the first two levels.
    const size_t argumentDepth = SocketIOPacket::maxEventDepth - 2;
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
        const std::string sent = c.read ? nested : "\"" + nested + "\"";
        EXPECT_EQ(SocketIOPacket::eventData("deep", nested), "{\"name\":\"deep\",\"args\":[" + sent + "]}") << c.depth;
    }
}
