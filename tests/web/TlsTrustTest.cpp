#include "TempFolder.h"
#include "TestAuthority.h"
#include "TrustedAuthority.h"
#include "WebScriptFixture.h"

namespace {

// A server whose certificate an intermediate authority signed, which a root
// authority signed; the server sends its own certificate and the
// intermediate's. Its files, and the authorities', are in the folder.
struct ChainedServer {
    ChainedServer(const std::string& names, bool expired) : intermediate(&root) {
        written = root.writeCertificate(folder.pathOf("root.pem")) &&
                  intermediate.writeCertificate(folder.pathOf("intermediate.pem")) &&
                  intermediate.writeServerFiles(names, expired, folder.path());
        if (written) peer = std::make_unique<PythonPeer>(
                         "sio_peer.py",
                         std::vector<std::string>{"--tls-files", folder.pathOf("served.pem"), folder.pathOf("server.key")});
    }

    bool started() const { return written && peer->port() > 0; }
    std::string port() const { return std::to_string(peer->port()); }

    TempFolder folder;
    TestAuthority root;
    TestAuthority intermediate;
    bool written = false;
    std::unique_ptr<PythonPeer> peer;
};

// The server reached over every kind of TLS connection of the engine:
// https:// (XMLHttpRequest, through curl), wss:// (WebSocket, through the
// engine's own TLS) and Socket.IO (its handshake over https://, then its
// WebSocket over wss://). Each notes whether it got through.
class TlsTrustTest : public WebScriptTest {
protected:
    void SetUp() override {
        WebScriptTest::SetUp();
        eval(R"(
            var reach = function (port) {
                var x = new XMLHttpRequest();
                x.onload = function () { note('https ' + x.status); };
                x.onerror = function () { note('https error'); };
                x.open('GET', 'https://127.0.0.1:' + port + '/status');
                x.send();
                var ws = new WebSocket('wss://127.0.0.1:' + port + '/echo');
                ws.onopen = function () { note('wss open'); ws.close(); };
                ws.onerror = function () { note('wss error'); };
                var io = SocketIO.connect('https://127.0.0.1:' + port);
                io.on('connect', function () { note('socket.io connect'); io.disconnect(); });
                io.on('error', function () { note('socket.io error'); });
            };
        )");
    }

    // What each of the three connections gave, in a fixed order.
    std::string reach(const ChainedServer& server) {
        eval("seen = []; reach(" + server.port() + ");");
        if (!runUntil("seen.length >= 3")) return "timed out: " + seen();
        return eval("seen.sort().join('|')");
    }
};

constexpr char accepted[] = "https 200|socket.io connect|wss open";
constexpr char refused[] = "https error|socket.io error|wss error";

// ENGINE_TLS_CA_FILE holding the root, the intermediate alone (an operator
// pinning their own intermediate) or the server's own certificate alone:
// every connection checks the chain as curl does by default (`curl
// --cacert` gives the same answers), so a chain may end at any certificate
// the file holds. A certificate for another address, or one that expired,
// is refused whatever the file holds, and without the file nothing of the
// test authority is trusted.
TEST_F(TlsTrustTest, EveryConnectionChecksAChainAsCurlDoes) {
    const struct {
        const char* trusted;
        const char* names;
        bool expired;
        const char* answers;
    } cases[] = {
        {"root.pem", "IP:127.0.0.1", false, accepted},
        {"intermediate.pem", "IP:127.0.0.1", false, accepted},
        {"leaf.pem", "IP:127.0.0.1", false, accepted},
        {"", "IP:127.0.0.1", false, refused},
        {"root.pem", "DNS:other.test,IP:127.0.0.2", false, refused},
        {"intermediate.pem", "DNS:other.test,IP:127.0.0.2", false, refused},
        {"leaf.pem", "DNS:other.test,IP:127.0.0.2", false, refused},
        {"root.pem", "IP:127.0.0.1", true, refused},
        {"intermediate.pem", "IP:127.0.0.1", true, refused},
        {"leaf.pem", "IP:127.0.0.1", true, refused},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.trusted) + " " + c.names + (c.expired ? " expired" : "");
        ChainedServer server(c.names, c.expired);
        ASSERT_TRUE(server.started()) << name;
        TrustedAuthority trust(*c.trusted ? server.folder.pathOf(c.trusted) : "");
        EXPECT_EQ(reach(server), c.answers) << name;
    }
}

} // namespace
