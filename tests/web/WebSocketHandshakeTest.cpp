/*
 * Checks both halves of the client's opening handshake: the request text it builds and its verdict
 * on the server's answer. handshakeOffering() makes a handshake with a fixed key, so that one
 * accept value is right throughout. receive() takes the answer in pieces until it stops returning
 * INCOMPLETE; a refusal then has its reason in refusal(), and after acceptance takeRest() hands
 * over the bytes that came behind the head.
 */
#include "network/WebSocketHandshake.h"

#include <gtest/gtest.h>

#include <cstring>

using cocos2d::network::WebSocketHandshake;

namespace {

// The key and answer of the example in RFC 6455, section 1.3.
WebSocketHandshake::Key sampleKey() {
    WebSocketHandshake::Key key{};
    // The text has exactly 16 characters, the size of a WebSocket key, so the copy fills the key
    // and leaves out the terminating zero.
    std::memcpy(key.data(), "the sample nonce", key.size());
    return key;
}

// The accept value is the Base64 of a SHA-1 over the Base64 key and a fixed GUID, so it belongs to
// sampleKey(); another key needs another line.
const std::string acceptLine = "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n";
// Has to stay below acceptLine: these globals are initialised from top to bottom.
const std::string goodAnswer =
    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + acceptLine + "\r\n";

WebSocketHandshake handshakeOffering(std::vector<std::string> protocols) {
    // The target is 12 + 8000 bytes long, so a request cut at a smaller fixed size would fail the
    // comparison.
    return WebSocketHandshake("/chat?token=" + std::string(8000, 't'), "example.com:8080", std::move(protocols),
                              sampleKey());
}

} // namespace

TEST(WebSocketHandshake, AsksForTheWholeTargetWithTheKeyAndTheProtocolsOffered) {
    EXPECT_EQ(handshakeOffering({"chat", "superchat"}).request(),
              "GET /chat?token=" + std::string(8000, 't') +
                  " HTTP/1.1\r\nHost: example.com:8080\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n"
                  "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                  "Origin: http://example.com:8080\r\nSec-WebSocket-Protocol: chat, superchat\r\n\r\n");
    // With no protocols offered the header is left out, rather than sent empty.
    EXPECT_EQ(handshakeOffering({}).request().find("Sec-WebSocket-Protocol"), std::string::npos);
    EXPECT_NE(WebSocketHandshake::randomKey(), WebSocketHandshake::randomKey());
}

TEST(WebSocketHandshake, AcceptsOnlyAnUpgradeWithTheRightAnswer) {
    // Ends without the blank line, so that the cases built on it can add headers before they close
    // the head.
    const std::string upgrade = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n";
    const struct {
        const char* name;
        std::string answer;
        bool accepted;
    } cases[] = {
        {"the plain answer", goodAnswer, true},
        {"names and tokens in any case, among others",
         "HTTP/1.1 101 OK\r\nupgrade: WebSocket\r\nCONNECTION: keep-alive, UPGRADE\r\nsec-websocket-accept: "
         "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\nServer: x\r\n\r\n",
         true},
        {"a subprotocol offered", upgrade + acceptLine + "Sec-WebSocket-Protocol: superchat\r\n\r\n", true},
        {"a subprotocol not offered", upgrade + acceptLine + "Sec-WebSocket-Protocol: other\r\n\r\n", false},
        {"an extension not offered", upgrade + acceptLine + "Sec-WebSocket-Extensions: permessage-deflate\r\n\r\n",
         false},
        {"an extension not offered on a folded line",
         upgrade + acceptLine + "Sec-WebSocket-Extensions:\r\n permessage-deflate\r\n\r\n", false},
        {"an extension not offered on a line folded with a tab",
         upgrade + acceptLine + "Sec-WebSocket-Extensions:\r\n\tpermessage-deflate\r\n\r\n", false},
        {"folded values read whole",
         "HTTP/1.1 101 X\r\nUpgrade:\r\n websocket\r\nConnection: keep-alive,\r\n\tUpgrade\r\n" + acceptLine +
             "Sec-WebSocket-Protocol:\r\n  chat\r\n\r\n",
         true},
        {"another status", "HTTP/1.1 200 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + acceptLine + "\r\n",
         false},
        {"a status that only starts with 101",
         "HTTP/1.1 1010 X\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + acceptLine + "\r\n", false},
        {"no upgrade", "HTTP/1.1 101 X\r\nConnection: Upgrade\r\n" + acceptLine + "\r\n", false},
        {"no connection upgrade", "HTTP/1.1 101 X\r\nUpgrade: websocket\r\nConnection: close\r\n" + acceptLine + "\r\n",
         false},
        {"a wrong accept", upgrade + "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOO=\r\n\r\n", false},
        {"no accept", upgrade + "\r\n", false},
        {"a head past the bound",
         upgrade + acceptLine + "X-Filler: " + std::string(WebSocketHandshake::maxResponseHeadBytes, 'f') + "\r\n\r\n",
         false},
    };
    for (const auto& c : cases) {
        // A handshake keeps what it received, so a reused one would mix the answers of two cases.
        WebSocketHandshake handshake = handshakeOffering({"chat", "superchat"});
        const auto progress = handshake.receive(c.answer.data(), c.answer.size());
        EXPECT_EQ(progress, c.accepted ? WebSocketHandshake::Progress::ACCEPTED : WebSocketHandshake::Progress::REFUSED)
            << c.name;
        EXPECT_EQ(handshake.refusal().empty(), c.accepted) << c.name;
    }
}

TEST(WebSocketHandshake, ReadsAnAnswerInPiecesAndKeepsTheBytesAfterIt) {
    WebSocketHandshake handshake = handshakeOffering({});
    const std::string stream = goodAnswer + "\x81\x02hi";
    // Stops one byte short of the whole answer, where the head is still incomplete.
    for (size_t i = 0; i + 1 < goodAnswer.size(); ++i) {
        ASSERT_EQ(handshake.receive(&stream[i], 1), WebSocketHandshake::Progress::INCOMPLETE) << i;
    }
    // Passes 5 bytes, the head's final line feed and the 4 of a frame, as one read from a socket
    // can return both.
    EXPECT_EQ(handshake.receive(&stream[goodAnswer.size() - 1], stream.size() - goodAnswer.size() + 1),
              WebSocketHandshake::Progress::ACCEPTED);
    EXPECT_EQ(handshake.takeRest(), "\x81\x02hi");
}

TEST(WebSocketHandshake, RefusesAnEndlessHeadOnceItPassesTheBound) {
    WebSocketHandshake handshake = handshakeOffering({});
    const std::string chunk(1024, 'h');
    size_t sent = 0;
    auto progress = WebSocketHandshake::Progress::INCOMPLETE;
    // The second condition ends the loop if no refusal comes; the check after it then fails.
    while (progress == WebSocketHandshake::Progress::INCOMPLETE && sent <= 2 * WebSocketHandshake::maxResponseHeadBytes) {
        progress = handshake.receive(chunk.data(), chunk.size());
        sent += chunk.size();
    }
    EXPECT_EQ(progress, WebSocketHandshake::Progress::REFUSED);
    // The chunk that passes the bound must be the last one taken, so at most 1024 bytes go beyond
    // it.
    EXPECT_LE(sent, WebSocketHandshake::maxResponseHeadBytes + chunk.size());
}
