#include "MemoryTlsServer.h"
#include "TempFolder.h"
#include "TestAuthority.h"
#include "TrustedAuthority.h"
#include "network/TlsClientChannel.h"

#include <gtest/gtest.h>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_OF_THE_SANITIZER 1
// The sanitizer's allocator keeps its own count.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using cocos2d::network::TlsClientChannel;

namespace {

// The bytes the heap holds for the program.
size_t heapBytesInUse() {
#if defined(HEAP_OF_THE_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

bool sendText(TlsClientChannel& client, const std::string& text) {
    return client.send(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool receiveBytes(TlsClientChannel& client, const std::vector<unsigned char>& bytes, std::string* received = nullptr) {
    std::vector<char> plaintext;
    const bool alive = client.receive(reinterpret_cast<const char*>(bytes.data()), bytes.size(), plaintext);
    if (received) received->append(plaintext.begin(), plaintext.end());
    return alive;
}

// Channels against servers held in memory, whose certificates an authority
// of the test signs; the client trusts it.
class TlsChannelTest : public ::testing::Test {
protected:
    TlsChannelTest() : trust_(authorityFile()) {}

    // Moves bytes both ways until neither side has any to send.
    static void exchange(TlsClientChannel& client, MemoryTlsServer& server) {
        while (true) {
            std::vector<unsigned char> toServer;
            client.takeCiphertext(toServer);
            const std::vector<unsigned char> toClient = server.takeCiphertext();
            if (toServer.empty() && toClient.empty()) return;
            server.receive(toServer.data(), toServer.size());
            receiveBytes(client, toClient);
        }
    }

    std::string authorityFile() {
        const std::string path = folder_.pathOf("ca.pem");
        return authority.writeCertificate(path) ? path : "";
    }

    TestAuthority authority;

private:
    TempFolder folder_;
    TrustedAuthority trust_;
};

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

// The usual text of an address is checked as that address and goes out
// without SNI; any other host is a name, the short numeric forms too (a
// URL's host written so reaches the channel as the address's usual text,
// read by UrlHost; one that reads so only once decoded, "127%2E1", is the
// name "127.1" to curl): it goes out as SNI in lower case and is checked
// without its trailing dot. Names and addresses of a certificate match as
// curl matches them (each row is what `curl --cacert` answers for such a
// certificate and a URL whose host reaches its checks as that text): case
// and a trailing dot aside, a leading "*." label
// standing for any one label when its rest has a dot, and never for an
// address; the common name only when the subjectAltName holds no DNS name
// or IP address, an address there as its text.
TEST_F(TlsChannelTest, HostsAreCheckedAsCurlChecksTheAddressOrNameTheyStandFor) {
    constexpr const char* noHost = TestAuthority::defaultCommonName;
    const struct {
        const char* host;
        const char* commonName;
        const char* names;
        const char* serverName;
        bool passes;
    } cases[] = {
        {"127.0.0.1", noHost, "IP:127.0.0.1", "", true},
        {"127.1", noHost, "IP:127.0.0.1", "127.1", false},
        {"2130706433", noHost, "IP:127.0.0.1", "2130706433", false},
        {"0x7f000001", noHost, "IP:127.0.0.1", "0x7f000001", false},
        {"0177.0.0.1", noHost, "IP:127.0.0.1", "0177.0.0.1", false},
        {"::1", noHost, "IP:::1", "", true},
        {"name.test", noHost, "DNS:name.test", "name.test", true},
        {"name.test.", noHost, "DNS:name.test", "name.test", true},
        {"127.1", noHost, "DNS:127.1", "127.1", true},
        {"name.test.", noHost, "DNS:other.test", "name.test", false},
        {"a.example.test", "*.example.test", "", "a.example.test", true},
        {"A.EXAMPLE.TEST", "*.example.test", "", "a.example.test", true},
        {"example.test", "*.example.test", "", "example.test", false},
        {"b.a.example.test", noHost, "DNS:*.example.test", "b.a.example.test", false},
        {"a_b.example.test", noHost, "DNS:*.example.test", "a_b.example.test", true},
        {"xn--ab.example.test", noHost, "DNS:*.example.test", "xn--ab.example.test", true},
        {"foo.example.test", noHost, "DNS:f*.example.test", "foo.example.test", false},
        {"a.test", noHost, "DNS:*.test", "a.test", false},
        {"a.example.test", noHost, "DNS:A.Example.Test.", "a.example.test", true},
        {"127.1", "127.0.0.1", "", "127.1", false},
        {"127.1", "127.1", "", "127.1", true},
        {"127.0.0.1", "*.0.0.1", "", "", false},
        {"::1", "::1", "", "", true},
        {"::1", "0:0:0:0:0:0:0:1", "", "", false},
        {"127.0.0.1", "127.0.0.1", "email:server@other.test", "", true},
        {"127.0.0.1", "127.0.0.1", "DNS:other.test", "", false},
        {"name.test", "name.test", "IP:127.0.0.1", "name.test", false},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.host) + " / CN=" + c.commonName + " " + c.names;
        const TestAuthority::Context context = authority.serverContext(c.names, false, c.commonName);
        ASSERT_TRUE(context) << label;
        MemoryTlsServer server(context.get());
        TlsClientChannel client(c.host);
        exchange(client, server);
        EXPECT_EQ(client.established(), c.passes) << label << ": " << client.failure();
        EXPECT_EQ(client.failure().empty(), c.passes) << label;
        EXPECT_EQ(server.serverName(), c.serverName) << label;
    }
}

// A TLS 1.2 server may ask for a new handshake at any time: what the client
// sends before it is done waits for it, and arrives whole and in order.
TEST_F(TlsChannelTest, MessagesSentWhileTheServerRenegotiatesAllArrive) {
    const TestAuthority::Context context = authority.serverContext("IP:127.0.0.1", true);
    ASSERT_TRUE(context);
    MemoryTlsServer server(context.get());
    TlsClientChannel client("127.0.0.1");
    exchange(client, server);
    ASSERT_TRUE(client.established());

    // The client has the request and answered it; the server has not heard
    // the answer yet.
    server.renegotiate();
    ASSERT_TRUE(receiveBytes(client, server.takeCiphertext()));
    const std::string large(40000, 'x');
    for (const std::string& message : {std::string("one "), large, std::string(" two")}) {
        EXPECT_TRUE(sendText(client, message)) << client.failure();
    }
    exchange(client, server);
    EXPECT_EQ(server.hellos(), 2);
    EXPECT_TRUE(server.takePlaintext() == "one " + large + " two");
    EXPECT_EQ(client.failure(), "");

    EXPECT_TRUE(sendText(client, "three"));
    exchange(client, server);
    EXPECT_EQ(server.takePlaintext(), "three");
}

// The buffer that held a large message's ciphertext is not kept for the
// rest of the connection.
TEST_F(TlsChannelTest, ALargeMessageLeavesNoMemoryBehind) {
    const TestAuthority::Context context = authority.serverContext("IP:127.0.0.1");
    ASSERT_TRUE(context);
    MemoryTlsServer server(context.get());
    TlsClientChannel client("127.0.0.1");
    exchange(client, server);
    ASSERT_TRUE(client.established());
    ASSERT_TRUE(sendText(client, "warm"));
    exchange(client, server);
    server.takePlaintext();

    const size_t before = heapBytesInUse();
    {
        const std::string large(16 << 20, 'x');
        ASSERT_TRUE(sendText(client, large));
        std::vector<unsigned char> ciphertext;
        client.takeCiphertext(ciphertext);
        for (size_t at = 0; at < ciphertext.size(); at += 16384) {
            server.receive(ciphertext.data() + at, std::min<size_t>(16384, ciphertext.size() - at));
        }
        EXPECT_TRUE(server.takePlaintext() == large);
    }
    const long long kept = static_cast<long long>(heapBytesInUse()) - static_cast<long long>(before);
    EXPECT_LT(kept, 1 << 20);

    ASSERT_TRUE(sendText(client, "after"));
    exchange(client, server);
    EXPECT_EQ(server.takePlaintext(), "after");
}

} // namespace
