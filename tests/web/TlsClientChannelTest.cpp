#include "network/TlsClientChannel.h"

#include <gtest/gtest.h>

using cocos2d::network::TlsClientChannel;

// Bytes that are no TLS handshake from a server fail the channel with a
// reason and give no plaintext; nothing can be sent after.
TEST(TlsClientChannel, BytesThatAreNoServerHandshakeFailItWithAReason) {
    const struct {
        std::string bytes;
        const char* what;
    } cases[] = {
        {"HTTP/1.1 400 Bad Request\r\n\r\n", "a plain HTTP answer"},
        {std::string("\x15\x03\x03\x00\x02\x02\x28", 7), "a handshake_failure alert"},
        {std::string("\x16\x03\x03\xff\xff", 5) + std::string(32, '\0'), "a record longer than TLS allows"},
        {std::string("\x16\x03\x03\x00\x04\x02\x00\x00\x00", 9), "a server hello of no length"},
    };
    for (const auto& c : cases) {
        TlsClientChannel channel("example.test");
        ASSERT_TRUE(channel.hasCiphertext()) << c.what;
        std::vector<unsigned char> hello;
        channel.takeCiphertext(hello);
        EXPECT_EQ(hello.at(0), 0x16) << c.what;
        EXPECT_FALSE(channel.hasCiphertext()) << c.what;

        std::vector<char> plaintext;
        EXPECT_FALSE(channel.receive(c.bytes.data(), c.bytes.size(), plaintext)) << c.what;
        EXPECT_FALSE(channel.failure().empty()) << c.what;
        EXPECT_TRUE(plaintext.empty()) << c.what;
        EXPECT_FALSE(channel.established()) << c.what;
        const unsigned char text[] = "GET /";
        EXPECT_FALSE(channel.send(text, sizeof text)) << c.what;
    }
}
