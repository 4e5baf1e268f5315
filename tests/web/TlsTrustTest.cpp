#include "Ipv4Resolver.h"
#include "SpecialFiles.h"
#include "TempFolder.h"
#include "TestAuthority.h"
#include "TrustedAuthority.h"
#include "WebScriptFixture.h"
#include "network/TlsTrust.h"

#include <arpa/inet.h>
#include <map>
#include <openssl/ssl.h>
#include <set>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A server whose certificate an intermediate authority signed, which a root
// authority signed; the server sends its own certificate and the
// intermediate's. Its files, and the authorities', are in the folder.
struct ChainedServer {
    ChainedServer(const std::string& names, bool expired,
                  const std::string& commonName = TestAuthority::defaultCommonName,
                  TestAuthority::NameForm form = TestAuthority::NameForm::Chosen)
        : intermediate(&root) {
        written = root.writeCertificate(folder.pathOf("root.pem")) &&
                  intermediate.writeCertificate(folder.pathOf("intermediate.pem")) &&
                  intermediate.writeServerFiles(names, expired, folder.path(), commonName, form);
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
            var reach = function (host, port) {
                var x = new XMLHttpRequest();
                x.onload = function () { note('https ' + x.status); };
                x.onerror = function () { note('https error'); };
                x.open('GET', 'https://' + host + ':' + port + '/status');
                x.send();
                var ws = new WebSocket('wss://' + host + ':' + port + '/echo');
                ws.onopen = function () { note('wss open'); ws.close(); };
                ws.onerror = function () { note('wss error'); };
                var io = SocketIO.connect('https://' + host + ':' + port);
                io.on('connect', function () { note('socket.io connect'); io.disconnect(); });
                io.on('error', function () { note('socket.io error'); });
            };
        )");
    }

    // What each of the three connections gave, in a fixed order.
    std::string reach(const ChainedServer& server, const std::string& host = "127.0.0.1") {
        eval("seen = []; reach('" + host + "', " + server.port() + ");");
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

// What `curl --cacert` answers for the URL of the server (curl is told to
// connect to 127.0.0.1 whatever the host, to read no settings of its own,
// to follow redirects when asked, and runs in a UTF-8 locale, where it
// converts a name outside ASCII to its IDNA form): "accepted", "refused",
// or "" when there is no curl to ask.
std::string curlAnswer(const ChainedServer& server, const std::string& url, bool followRedirects = false) {
    const std::string route = "::127.0.0.1:" + server.port();
    const std::string authority = server.folder.pathOf("root.pem");
    std::vector<const char*> arguments = {"curl",   "-q", "-s",          "-o",           "/dev/null",   "--noproxy", "*",
                                          "--cacert", authority.c_str(), "--connect-to", route.c_str()};
    if (followRedirects) arguments.push_back("-L");
    arguments.push_back(url.c_str());
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    char utf8Locale[] = "LC_ALL=C.UTF-8";
    environment.push_back(utf8Locale);
    environment.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, "curl", nullptr, nullptr, const_cast<char* const*>(arguments.data()),
                     environment.data()) != 0) {
        return "";
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return "";
    return WEXITSTATUS(status) == 0 ? "accepted" : "refused";
}

std::string statusUrl(const ChainedServer& server, const std::string& host) {
    return "https://" + host + ":" + server.port() + "/status";
}

// The names the connections look up while it lives, all of them 127.0.0.1
// (where the peers listen): the system's name service is never asked.
class LoopbackNames {
public:
    explicit LoopbackNames(std::set<std::string> names) {
        platform::setNameLookup([names = std::move(names)](const std::string& name) -> std::optional<in_addr> {
            if (!names.count(name)) return std::nullopt;
            in_addr address{};
            address.s_addr = htonl(INADDR_LOOPBACK);
            return address;
        });
    }
    ~LoopbackNames() { platform::setNameLookup({}); }
    LoopbackNames(const LoopbackNames&) = delete;
    LoopbackNames& operator=(const LoopbackNames&) = delete;
};

// One rule for the host on every connection, curl's: a certificate whose
// subjectAltName holds a DNS name or an IP address is for those alone (the
// names for a host name, the addresses for an address), its common name
// aside; one whose subjectAltName holds neither, or that has none, is for
// its common name, a name or an address. The host is read as curl reads
// it: percent-decoded, a name outside ASCII as its IDNA form (looked up,
// sent as SNI and checked so; a certificate for the raw UTF-8 name is for
// no host), an IPv6 address without its zone and as its text is written
// (the usual text where that is shorter), which a common name must hold.
// Each answer is the one `curl --cacert` gives for the same files, which is
// asked too when it is there.
TEST_F(TlsTrustTest, EveryConnectionTakesTheCertificatesCurlTakesForItsHost) {
    using Form = TestAuthority::NameForm;
    const std::string localhost = "localhost loc%61lhost";
    const std::string bucher = "bücher.test BÜCHER.test xn--bcher-kva.test";
    const std::string mapped = "[::ffff:7f00:1] [::FFFF:7F00:1] [::ffff:7f00:1%25lo] [::ffff:7f00:1%lo]";
    const std::string everyMapped = mapped + " [0::ffff:7f00:1] [0:0:0:0:0:ffff:7f00:1]";
    const struct {
        const char* commonName;
        const char* names;
        Form form;
        std::string acceptedBy;
    } cases[] = {
        {"localhost", "IP:127.0.0.1", Form::Chosen, "127.0.0.1"},
        {"127.0.0.1", "", Form::Chosen, "127.0.0.1"},
        {"localhost", "", Form::Chosen, localhost},
        {"LOCALHOST", "", Form::Chosen, localhost},
        {"Test Server", "", Form::Chosen, ""},
        {"Test Server", "DNS:localhost", Form::Chosen, localhost},
        {"Test Server", "IP:127.0.0.1", Form::Chosen, "127.0.0.1"},
        {"Test Server", "DNS:localhost,IP:127.0.0.1", Form::Chosen, localhost + " 127.0.0.1"},
        {"127.0.0.1", "DNS:localhost", Form::Chosen, localhost},
        {"localhost", "DNS:other.test", Form::Chosen, ""},
        {"localhost", "email:server@other.test", Form::Chosen, localhost},
        {"127.0.0.1", "URI:https://other.test/", Form::Chosen, "127.0.0.1"},
        {"bücher.test", "", Form::Chosen, ""},
        {"bücher.test", "", Form::Bmp, ""},
        {"Test Server", "DNS:bücher.test", Form::Chosen, ""},
        {"xn--bcher-kva.test", "", Form::Chosen, bucher},
        {"xn--bcher-kva.test", "", Form::Bmp, bucher},
        {"Test Server", "DNS:xn--bcher-kva.test", Form::Chosen, bucher},
        {"*.test", "", Form::Chosen, ""},
        {"::ffff:127.0.0.1", "", Form::Chosen, "[0:0:0:0:0:ffff:7f00:1]"},
        {"::ffff:7f00:1", "", Form::Chosen, mapped},
        {"::FFFF:7F00:1", "", Form::Bmp, mapped},
        {"0::ffff:7f00:1", "", Form::Chosen, "[0::ffff:7f00:1]"},
        {"Test Server", "IP:::ffff:127.0.0.1", Form::Chosen, everyMapped},
        {"::ffff:7f00:1", "IP:127.0.0.1", Form::Chosen, "127.0.0.1"},
    };
    const std::vector<std::string> hosts = {"127.0.0.1",        "localhost",       "loc%61lhost",
                                            "bücher.test",      "BÜCHER.test",     "xn--bcher-kva.test",
                                            "[::ffff:7f00:1]",  "[::FFFF:7F00:1]", "[::ffff:7f00:1%25lo]",
                                            "[::ffff:7f00:1%lo]", "[0::ffff:7f00:1]", "[0:0:0:0:0:ffff:7f00:1]"};
    LoopbackNames names({"localhost", "xn--bcher-kva.test"});
    for (const auto& c : cases) {
        ChainedServer server(c.names, false, c.commonName, c.form);
        ASSERT_TRUE(server.started()) << c.commonName << " " << c.names;
        TrustedAuthority trust(server.folder.pathOf("root.pem"));
        const std::string acceptedBy = " " + c.acceptedBy + " ";
        for (const std::string& host : hosts) {
            const std::string name = std::string("CN=") + c.commonName + (c.form == Form::Bmp ? " (BMPString)" : "") +
                                     " SAN=" + c.names + " by " + host;
            const bool expected = acceptedBy.find(" " + host + " ") != std::string::npos;
            const std::string curl = curlAnswer(server, statusUrl(server, host));
            if (!curl.empty()) {
                EXPECT_EQ(curl, expected ? "accepted" : "refused") << name;
            }
            EXPECT_EQ(reach(server, host), expected ? accepted : refused) << name;
        }
    }
}

// The rests of the lines the peer printed after its first `from` lines
// that begin with the prefix, each once: "sni NAME" for the name each TLS
// client sent ("-" for none), "request PATH host HOST" for each request.
std::set<std::string> printedSince(PythonPeer& peer, size_t from, const std::string& prefix) {
    std::set<std::string> rests;
    const std::vector<std::string>& lines = peer.lines();
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].compare(0, prefix.size(), prefix) == 0) rests.insert(lines[i].substr(prefix.size()));
    }
    return rests;
}

// A host is an address only where the URL writes it as one: in the short
// forms too ("127.1", "0x7f.1", "2130706433", "0177.1", "127.000.000.001"),
// whose Host header names the address's usual text. A host that reads as
// an address only once percent-decoded or mapped from characters outside
// ASCII ("127%2E1", "127。1", full-width "０ｘ７ｆ．１") is a name on every
// path: looked up (here as the system reads a number), sent as SNI and in
// the Host header, checked against the certificate's DNS names. A name goes
// out as SNI in lower case, in the Host header as written; a decoded or
// mapped text that is an address's usual text is that address. Each row is
// what `curl --cacert` answers, sends as SNI and in its Host header in a
// UTF-8 locale (curl is asked too when it is there), and each connection
// of the engine (XMLHttpRequest, wss:// and Socket.IO, its handshake and
// its WebSocket) must give and send the same.
TEST_F(TlsTrustTest, AHostIsAnAddressOnlyWhereTheUrlWritesOne) {
    const struct {
        const char* kind;
        const char* commonName;
        const char* names;
    } certificates[] = {
        {"ip", TestAuthority::defaultCommonName, "IP:127.0.0.1,IP:::ffff:127.0.0.1"},
        {"dns", TestAuthority::defaultCommonName, "DNS:127.1,DNS:0x7f.1,DNS:2130706433,DNS:localhost"},
        {"cn", "127.0.0.1", ""},
    };
    const struct {
        const char* host;
        const char* serverName;
        const char* hostHeader;
        const char* acceptedBy;
    } hosts[] = {
        {"127.0.0.1", "-", "127.0.0.1", "ip cn"},
        {"127.1", "-", "127.0.0.1", "ip cn"},
        {"0x7f.1", "-", "127.0.0.1", "ip cn"},
        {"2130706433", "-", "127.0.0.1", "ip cn"},
        {"0177.1", "-", "127.0.0.1", "ip cn"},
        {"127.000.000.001", "-", "127.0.0.1", "ip cn"},
        {"%31%32%37.0.0.1", "-", "127.0.0.1", "ip cn"},
        {"１２７．０．０．１", "-", "127.0.0.1", "ip cn"},
        {"127%2E1", "127.1", "127.1", "dns"},
        {"0x7f%2E1", "0x7f.1", "0x7f.1", "dns"},
        {"127。1", "127.1", "127.1", "dns"},
        {"0x7f。1", "0x7f.1", "0x7f.1", "dns"},
        {"０ｘ７ｆ．１", "0x7f.1", "0x7f.1", "dns"},
        {"２１３０７０６４３３", "2130706433", "2130706433", "dns"},
        {"LOCALHOST", "localhost", "LOCALHOST", "dns"},
        {"[::ffff:7f00:1]", "-", "[::ffff:7f00:1]", "ip"},
        {"[::ffff:127.0.0.1]", "-", "[::ffff:127.0.0.1]", "ip"},
    };
    LoopbackNames names({"LOCALHOST"});
    for (const auto& certificate : certificates) {
        ChainedServer server(certificate.names, false, certificate.commonName);
        ASSERT_TRUE(server.started()) << certificate.kind;
        TrustedAuthority trust(server.folder.pathOf("root.pem"));
        for (const auto& h : hosts) {
            const std::string name = std::string(certificate.kind) + " certificate, host " + h.host;
            const bool expected = (std::string(" ") + h.acceptedBy + " ").find(std::string(" ") + certificate.kind + " ") !=
                                  std::string::npos;
            const std::string curl = curlAnswer(server, statusUrl(server, h.host));
            if (!curl.empty()) {
                EXPECT_EQ(curl, expected ? "accepted" : "refused") << name;
            }
            const size_t from = server.peer->lines().size();
            EXPECT_EQ(reach(server, h.host), expected ? accepted : refused) << name;
            EXPECT_EQ(printedSince(*server.peer, from, "sni "), std::set<std::string>{h.serverName}) << name;
            const std::string host = std::string(" host ") + h.hostHeader + ":" + server.port();
            const std::set<std::string> requests = {"/status" + host, "/echo" + host, "/socket.io/1/" + host,
                                                    "/socket.io/1/websocket/sid42" + host};
            EXPECT_EQ(printedSince(*server.peer, from, "request "), expected ? requests : std::set<std::string>())
                << name;
        }
    }
}

// An XMLHttpRequest's redirect reaches the host `curl -L` reaches (each row
// is what curl does, asked too when it is there): curl writes a target's
// host decoded before it reads it again, so a target "127%2E1" is the
// address 127.0.0.1, and so is a target relative to a URL whose host was
// "127%2E1"; a host outside ASCII stays a name once mapped ("127。1"), and
// so does the host of a target relative to it. The Host header of the
// target's request is the one curl sends.
TEST_F(TlsTrustTest, RedirectsReachTheHostCurlReaches) {
    const struct {
        const char* names;
        const char* from;
        const char* location;
        const char* hostHeader;
    } cases[] = {
        {"IP:127.0.0.1", "127.0.0.1", "https://127.1:PORT/status", "127.0.0.1"},
        {"IP:127.0.0.1", "127.0.0.1", "https://127%2E1:PORT/status", "127.0.0.1"},
        {"IP:127.0.0.1", "127.0.0.1", "https://0x7f%2E1:PORT/status", "127.0.0.1"},
        {"IP:127.0.0.1", "127.0.0.1", "https://127。1:PORT/status", ""},
        {"IP:127.0.0.1", "127.0.0.1", "https://０ｘ７ｆ．１:PORT/status", ""},
        {"DNS:127.1", "127%2E1", "https://127%2E1:PORT/status", ""},
        {"DNS:127.1", "127%2E1", "https://127。1:PORT/status", "127.1"},
        {"DNS:127.1", "127%2E1", "/status", ""},
        {"DNS:127.1", "127。1", "/status", "127.1"},
    };
    eval("var follow = function (url) {"
         "    var x = new XMLHttpRequest();"
         "    x.onload = function () { note('https ' + x.status); };"
         "    x.onerror = function () { note('https error'); };"
         "    x.open('GET', url); x.send();"
         "};");
    std::map<std::string, std::unique_ptr<ChainedServer>> servers;
    for (const auto& c : cases) {
        const std::string name = std::string(c.names) + " from " + c.from + " to " + c.location;
        std::unique_ptr<ChainedServer>& started = servers[c.names];
        if (!started) started = std::make_unique<ChainedServer>(c.names, false);
        const ChainedServer& server = *started;
        ASSERT_TRUE(server.started()) << name;
        TrustedAuthority trust(server.folder.pathOf("root.pem"));
        std::string location = c.location;
        const size_t port = location.find("PORT");
        if (port != std::string::npos) location.replace(port, 4, server.port());
        eval("var target = encodeURIComponent('" + location + "');");
        const std::string url = "https://" + std::string(c.from) + ":" + server.port() + "/redirect?" + eval("target");
        const bool followed = *c.hostHeader != '\0';
        const std::string curl = curlAnswer(server, url, true);
        if (!curl.empty()) {
            EXPECT_EQ(curl, followed ? "accepted" : "refused") << name;
        }
        const size_t from = server.peer->lines().size();
        eval("seen = []; follow('" + url + "');");
        ASSERT_TRUE(runUntil("seen.length === 1")) << name;
        EXPECT_EQ(seen(), followed ? "https 200" : "https error") << name;
        const std::set<std::string> target = {std::string(c.hostHeader) + ":" + server.port()};
        EXPECT_EQ(printedSince(*server.peer, from, "request /status host "), followed ? target : std::set<std::string>())
            << name;
    }
}

// Counts the times a file is opened while it lives. The kernel folds an
// event into the one before it when they are the same: closes are watched
// too, so that opens one after another each count.
class OpenCounter {
public:
    explicit OpenCounter(const std::string& path) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (watch_ >= 0) inotify_add_watch(watch_, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~OpenCounter() {
        if (watch_ >= 0) ::close(watch_);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    // The opens so far; -1 when they cannot be counted.
    int opens() {
        if (watch_ < 0) return -1;
        alignas(inotify_event) char events[4096];
        ssize_t got = 0;
        while ((got = ::read(watch_, events, sizeof events)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->mask & IN_OPEN) ++opens_;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens_;
    }

private:
    int watch_;
    int opens_ = 0;
};

// The system's authorities (here a bundle that OpenSSL's SSL_CERT_FILE
// names, holding the test root) are read once, into the store every
// connection shares: the WebSocket service that the first socket makes
// reads none for a TLS of its own, and curl reads none. The socket goes
// first, alone, so that the service thread makes its context and then the
// socket's connection one after the other.
TEST_F(TlsTrustTest, TheSystemAuthoritiesAreReadOnce) {
    ChainedServer server("IP:127.0.0.1", false);
    ASSERT_TRUE(server.started());
    const std::string bundle = server.folder.pathOf("root.pem");
    setenv("SSL_CERT_FILE", bundle.c_str(), 1);
    setenv("SSL_CERT_DIR", server.folder.pathOf("no-such-folder").c_str(), 1);
    // A value of the setting no connection has used yet, so that the
    // authorities load again in this test, and a service that is made anew.
    TrustedAuthority trust(server.folder.pathOf("intermediate.pem"));
    cocos2d::network::WebSocket::shutdownService();
    OpenCounter counter(bundle);
    eval("var ws = new WebSocket('wss://127.0.0.1:" + server.port() + "/echo');"
         "ws.onopen = function () { note('wss open'); ws.close(); };"
         "ws.onerror = function () { note('wss error'); };");
    const bool opened = runUntil("seen.length === 1");
    eval("var x = new XMLHttpRequest(); x.onload = function () { note('https ' + x.status); };"
         "x.onerror = function () { note('https error'); };"
         "x.open('GET', 'https://127.0.0.1:" + server.port() + "/status'); x.send();");
    const bool answered = runUntil("seen.length === 2");
    const int opens = counter.opens();
    unsetenv("SSL_CERT_FILE");
    unsetenv("SSL_CERT_DIR");
    ASSERT_TRUE(opened && answered) << seen();
    EXPECT_EQ(seen(), "wss open|https 200");
    EXPECT_EQ(opens, 1);
}

// The authorities file is read through the file utilities: a FIFO, a
// device, /dev/zero or a folder in its place is refused at once, named with
// the cause, and the system's authorities still count.
TEST(TlsAuthoritiesFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
    TempFolder folder;
    for (const SpecialFile& special : makeSpecialFiles(folder.path(), ".pem")) {
        TrustedAuthority trust(special.path);
        std::string failure;
        testing::internal::CaptureStdout();
        SSL_CTX* context = cocos2d::network::sharedTlsClientContext(failure);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(context, nullptr) << failure;
        SSL_CTX_free(context);
        EXPECT_NE(logged.find("TLS: the certificate authorities in ENGINE_TLS_CA_FILE (" + special.path +
                              ") do not load: can't read " + special.path + ": " + special.cause),
                  std::string::npos)
            << logged;
    }
}

} // namespace
