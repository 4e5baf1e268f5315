#include "TempFolder.h"
#include "TestAuthority.h"
#include "TlsRelay.h"
#include "TrustedAuthority.h"
#include "WebScriptFixture.h"

namespace {

// wss:// against a TLS relay in front of a plain ws_peer.py: servers that
// renegotiate, send records that fail, or hear the alert of a client that
// refuses them. The relay's certificates are for 127.0.0.1 unless a test
// says otherwise; the client trusts their authority.
class SecureWebSocketTest : public WebScriptTest {
protected:
    SecureWebSocketTest() : trust_(authorityFile()) {}

    void SetUp() override {
        WebScriptTest::SetUp();
        ASSERT_GT(server_.port(), 0);
        // Opens a socket whose every event is noted, messages with their data.
        eval(R"(
            var open = function (url) {
                var ws = new WebSocket(url);
                ws.onopen = function (e) { note('open'); };
                ws.onmessage = function (e) { note(e.data); };
                ws.onerror = function (e) { note('error'); };
                ws.onclose = function (e) { note('close'); };
                return ws;
            };
        )");
    }

    // A relay showing a certificate for the names; false when it cannot listen.
    bool startRelay(TlsRelay::Manner manner, const std::string& names = "IP:127.0.0.1", bool tls12Only = false) {
        relay_.reset();
        context_ = authority_.serverContext(names, tls12Only);
        if (!context_) return false;
        relay_ = std::make_unique<TlsRelay>(context_.get(), server_.port(), manner);
        return relay_->port() > 0;
    }

    std::string relayUrl(const std::string& host = "127.0.0.1") {
        return "wss://" + host + ":" + std::to_string(relay_->port()) + "/echo";
    }

    std::string authorityFile() {
        const std::string path = folder_.pathOf("ca.pem");
        return authority_.writeCertificate(path) ? path : "";
    }

    TempFolder folder_;
    TestAuthority authority_;
    TrustedAuthority trust_;
    PythonPeer server_{"ws_peer.py"};
    TestAuthority::Context context_;
    std::unique_ptr<TlsRelay> relay_;
};

// The relay asks for a new handshake at the first message and holds the
// client's answer back: the twenty messages the script sends on hearing the
// echo wait for the handshake, then all arrive in order.
TEST_F(SecureWebSocketTest, MessagesSentWhileTheServerRenegotiatesAllArrive) {
    ASSERT_TRUE(startRelay(TlsRelay::Manner::RENEGOTIATE, "IP:127.0.0.1", true));
    eval("var ws = open('" + relayUrl() + "'); ws.onopen = function () { note('open'); ws.send('go'); };"
         "ws.onmessage = function (e) { note(e.data);"
         "  if (e.data === 'go') for (var i = 0; i < 20; i++) ws.send('m' + i);"
         "  if (e.data === 'm19') ws.close(); };");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'"));
    EXPECT_EQ(seen(), "open|go|m0|m1|m2|m3|m4|m5|m6|m7|m8|m9|m10|m11|m12|m13|m14|m15|m16|m17|m18|m19|close");
    EXPECT_TRUE(relay_->waitForNote("renegotiated"));
}

// The relay asks for a new handshake at the first message and never lets
// the client's answer through: what the script sends then waits for the
// handshake, and close() ends the connection within its 5 s all the same,
// with "error" first, as the message and the close frame never went out.
TEST_F(SecureWebSocketTest, CloseEndsAConnectionWhoseNewHandshakeNeverEnds) {
    ASSERT_TRUE(startRelay(TlsRelay::Manner::RENEGOTIATE_UNANSWERED, "IP:127.0.0.1", true));
    eval("var closedAt = 0, waited = -1, ws = open('" + relayUrl() + "');"
         "ws.onopen = function () { note('open'); ws.send('go'); };"
         "ws.onmessage = function (e) { note(e.data); ws.send('waits'); ws.close(); closedAt = Date.now(); };"
         "ws.onclose = function () { note('close'); waited = Date.now() - closedAt; };");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'", std::chrono::seconds(20)));
    EXPECT_EQ(seen(), "open|go|error|close");
    EXPECT_LE(std::stol(eval("waited")), 5000 + 1500);
}

// A whole message and a record that fails its check, in one write: the
// message arrives, then the connection fails, telling the server why.
TEST_F(SecureWebSocketTest, AMessageBeforeARecordThatFailsArrivesThenTheClientSaysWhy) {
    ASSERT_TRUE(startRelay(TlsRelay::Manner::SPOIL_RECORD));
    eval("var ws = open('" + relayUrl() + "'); ws.onopen = function () { note('open'); ws.send('whole'); };");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'"));
    EXPECT_EQ(seen(), "open|whole|error|close");
    EXPECT_TRUE(relay_->waitForNote("failed: sslv3 alert bad record mac"));
}

// A certificate the client refuses: the server hears the alert saying why
// before the connection ends.
TEST_F(SecureWebSocketTest, ARefusedCertificateIsToldToTheServer) {
    const struct {
        const char* names;
        bool trusted;
        const char* alert;
    } cases[] = {
        {"IP:127.0.0.1", false, "failed: tlsv1 alert unknown ca"},
        {"DNS:other.test,IP:127.0.0.2", true, "failed: sslv3 alert bad certificate"},
    };
    for (const auto& c : cases) {
        TrustedAuthority trust(c.trusted ? folder_.pathOf("ca.pem") : "");
        ASSERT_TRUE(startRelay(TlsRelay::Manner::FAITHFUL, c.names)) << c.names;
        eval("seen = []; open('" + relayUrl() + "');");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'")) << c.names;
        EXPECT_EQ(seen(), "error|close") << c.names;
        EXPECT_TRUE(relay_->waitForNote(c.alert)) << c.names << ": " << ::testing::PrintToString(relay_->notes());
    }
}

// Hosts written as numbers in the resolver's short forms are the address
// they stand for: the certificate is checked against it, and no SNI goes.
TEST_F(SecureWebSocketTest, AddressesInShortFormsAreCheckedAsTheAddress) {
    ASSERT_TRUE(startRelay(TlsRelay::Manner::FAITHFUL));
    for (const char* host : {"127.1", "2130706433", "0x7f000001"}) {
        eval("seen = []; var ws = open('" + relayUrl(host) + "'); ws.onopen = function () { note('open'); ws.close(); };");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'")) << host;
        EXPECT_EQ(seen(), "open|close") << host;
    }
    const std::vector<std::string> notes = relay_->notes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "sni None"), 3);
}

} // namespace
