#include "LocalhostName.h"
#include "TempFolder.h"
#include "TrustedAuthority.h"
#include "WebScriptFixture.h"
#include "network/WebSocketMessageMemory.h"

#include <malloc.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using std::chrono::milliseconds;

// The names the wss:// peers' certificates are for, unless a test says otherwise.
constexpr char kServerNames[] = "DNS:localhost,IP:127.0.0.1";

// A ws_peer.py speaking the scheme: over wss:// with a certificate for the
// names, signed by an authority it writes into the folder.
std::vector<std::string> peerArguments(const std::string& scheme, const TempFolder& folder,
                                       const char* names = kServerNames) {
    if (scheme != "wss") return {};
    return {"--tls", folder.path(), names};
}

class WebSocketTest : public WebScriptTest {
protected:
    explicit WebSocketTest(const std::string& scheme = "ws")
        : scheme_(scheme), peer("ws_peer.py", peerArguments(scheme, certificates_)),
          trust_(certificates_.pathOf("ca.pem")) {}

    void SetUp() override {
        WebScriptTest::SetUp();
        ASSERT_GT(peer.port(), 0);
        eval("var base = '" + scheme_ + "://127.0.0.1:" + std::to_string(peer.port()) + "';");
        // Opens a socket whose every event is noted, messages with their data.
        eval(R"(
            var describe = function (data) {
                return data instanceof ArrayBuffer ? 'bytes[' + Array.from(new Uint8Array(data)) + ']'
                                                   : JSON.stringify(data);
            };
            var open = function (path, protocols) {
                var ws = arguments.length > 1 ? new WebSocket(base + path, protocols) : new WebSocket(base + path);
                ws.onopen = function (e) { note(e.type + ':' + ws.readyState); };
                ws.onmessage = function (e) { note(e.type + ':' + describe(e.data)); };
                ws.onerror = function (e) { note(e.type); };
                ws.onclose = function (e) { note(e.type); };
                return ws;
            };
        )");
    }

    // What the script notes once it noted "close".
    std::string notedUntilClose(const std::string& script) {
        eval(script);
        if (!runUntil("seen[seen.length - 1] === 'close'")) return "no close after " + seen();
        return seen();
    }

    // Whether the peer prints the line as many times as that, soon.
    bool peerPrinted(const std::string& line, long times) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            const std::vector<std::string>& lines = peer.lines();
            const long printed = std::count(lines.begin(), lines.end(), line);
            if (printed >= times || std::chrono::steady_clock::now() > deadline) return printed == times;
            std::this_thread::sleep_for(milliseconds(20));
        }
    }

    const std::string scheme_;
    TempFolder certificates_;
    PythonPeer peer;
    TrustedAuthority trust_;
};

// The tests that hold for ws:// and wss:// alike.
class WebSocketSchemeTest : public WebSocketTest, public ::testing::WithParamInterface<const char*> {
protected:
    WebSocketSchemeTest() : WebSocketTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Schemes, WebSocketSchemeTest, ::testing::Values("ws", "wss"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_P(WebSocketSchemeTest, EchoesTextAndBinaryMessages) {
    eval("var ws = open('/echo'); ws.onopen = function () { note('open:' + ws.readyState);"
         "  ws.send('h\\u00e9\\0llo'); ws.send(new Uint8Array([0, 1])); ws.send(new ArrayBuffer(0)); ws.send(42);"
         "  ws.send(new Uint16Array([1, 2]).subarray(1)); };");
    ASSERT_TRUE(runUntil("seen.length === 5"));
    EXPECT_EQ(seen(), "open:1|message:\"hé\\u0000llo\"|message:bytes[0,1]|message:\"42\"|message:bytes[2,0]");
}

TEST_P(WebSocketSchemeTest, SendsTheProtocolListItIsGiven) {
    const struct {
        const char* arguments;
        const char* received;
    } cases[] = {
        {"'/protocol', 'chat'", "chat"},       {"'/protocol', ['a', 'b']", "a, b"},
        {"'/protocol', [5]", "5"},             {"'/protocol', 5", "<none>"},
        {"'/protocol', null", "<none>"},       {"'/protocol'", "<none>"},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; var ws = open(") + c.arguments + "); ws.onmessage = function (e) { note(e.data); ws.close(); };");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'")) << c.arguments;
        EXPECT_EQ(eval("seen[1]"), c.received) << c.arguments;
        EXPECT_EQ(eval("ws.protocol + typeof ws.URL"), "string") << c.arguments;
    }
}

TEST_F(WebSocketTest, CloseEventsComeLastAndErrorsOnlyForLostConnections) {
    const struct {
        const char* path;
        const char* events;
    } cases[] = {
        {"/close4000", "open:1|close"},
        {"/drop", "open:1|error|close"},
        {"/oversize", "open:1|error|close"},
        {"/folded", "error|close"},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; open('") + c.path + "');");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'", std::chrono::seconds(20))) << c.path;
        EXPECT_EQ(seen(), c.events) << c.path;
    }
    EXPECT_TRUE(peer.waitForLine("close 1009"));
    EXPECT_TRUE(peer.waitForLine("close 4000"));

    eval("seen = []; base = 'ws://127.0.0.1:1'; open('/');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "error|close");
}

TEST_F(WebSocketTest, AMessageOfTheLimitArrivesAndOneByteMoreClosesWith1009) {
    const std::string limit = std::to_string(cocos2d::network::WebSocket::maxMessageBytes);
    eval("var sized = function (bytes) { var ws = open('/sized?bytes=' + bytes);"
         "  ws.onmessage = function (e) { note('message of ' + e.data.byteLength); ws.close(); }; };");
    eval("sized(" + limit + ");");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'", std::chrono::seconds(20)));
    EXPECT_EQ(seen(), "open:1|message of " + limit + "|close");
    EXPECT_TRUE(peer.waitForLine("close 1000"));

    eval("seen = []; sized(" + limit + " + 1);");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'", std::chrono::seconds(20)));
    EXPECT_EQ(seen(), "open:1|error|close");
    EXPECT_TRUE(peer.waitForLine("close 1009"));
}

TEST_P(WebSocketSchemeTest, ReassemblesFragments) {
    eval("open('/fragments');");
    ASSERT_TRUE(runUntil("seen.length === 3"));
    EXPECT_EQ(seen(), "open:1|message:\"fragmented\"|message:bytes[0,1]");
}

TEST_P(WebSocketSchemeTest, FramesThatBreakTheProtocolFailTheConnectionWithTheirCode) {
    // The head of a frame past the size bound, text that is not UTF-8, a
    // close frame of one byte, a masked frame fail the connection.
    const struct {
        const char* path;
        const char* events;
        const char* peerLine;
        long times;
    } cases[] = {
        {"/oversize-header", "open:1|error|close", "close 1009", 1},
        {"/badutf8", "open:1|error|close", "close 1007", 1},
        {"/shortclose", "open:1|error|close", "close 1002", 1},
        {"/masked", "open:1|error|close", "close 1002", 2},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; open('") + c.path + "');");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'", std::chrono::seconds(20))) << c.path;
        EXPECT_EQ(seen(), c.events) << c.path;
        EXPECT_TRUE(peerPrinted(c.peerLine, c.times)) << c.path;
    }
}

TEST_P(WebSocketSchemeTest, ReadsWhileALongMessageGoesOut) {
    // The server echoes each frame as its bytes come and stops reading while
    // its writes wait: the client must read the echo while it still writes,
    // or each waits on the other.
    EXPECT_EQ(notedUntilClose("var ws = new WebSocket(base + '/echo-as-read'), long = new Uint8Array(16 << 20);"
                              "long[long.length - 1] = 9;"
                              "ws.onopen = function () { ws.send(long); ws.send(long); };"
                              "ws.onmessage = function (e) { var echo = new Uint8Array(e.data);"
                              "  note(echo.length + ':' + echo[echo.length - 1]); if (seen.length === 2) ws.close(); };"
                              "ws.onclose = function () { note('close'); };"),
              "16777216:9|16777216:9|close");
}

TEST_P(WebSocketSchemeTest, LongMessagesInTurnComeBackWhole) {
    // Two on their way, the next sent on each echo, long ones of other sizes
    // and contents in turn with short ones: memory a message leaves must not
    // serve the next while its bytes are still on their way.
    const std::string noted = notedUntilClose(
        "var sizes = [300000, 1 << 20, 5, 200000, 1 << 20, 131072, 7, 1 << 20], sent = 0, echoed = 0;"
        "var message = function (k) { var bytes = new Uint8Array(sizes[k]); bytes.fill(k + 1);"
        "  bytes[0] = 100 + k; bytes[bytes.length - 1] = 200 + k; return bytes; };"
        "var next = function () { if (sent < sizes.length) ws.send(message(sent++)); };"
        "var ws = new WebSocket(base + '/echo');"
        "ws.onopen = function () { next(); next(); };"
        "ws.onmessage = function (e) { var got = new Uint8Array(e.data), k = echoed++, want = message(k);"
        "  note(got.length === want.length && got.every(function (b, i) { return b === want[i]; }) ? 'whole' : 'broken ' + k);"
        "  if (echoed === sizes.length) ws.close(); else next(); };"
        "ws.onclose = function () { note('close'); };");
    EXPECT_EQ(noted, "whole|whole|whole|whole|whole|whole|whole|whole|close");
}

TEST_F(WebSocketTest, LongMessagesTheScriptKeepsStayWholeAndTheirMemoryComesBack) {
    // Past the memory lent to scripts at a time, so that collections run and
    // memory comes back for later messages while the script holds earlier
    // ones; once it drops them, all of it comes back.
    using cocos2d::network::WebSocketMessageMemory;
    constexpr size_t count = 40, bytes = size_t(2) << 20;
    static_assert(count * bytes > WebSocketMessageMemory::maxLentBytes, "the messages pass the bound");
    const size_t lentBefore = WebSocketMessageMemory::lentBytes();
    eval("var kept = [], ws = new WebSocket(base + '/many?count=" + std::to_string(count) +
         "&bytes=" + std::to_string(bytes) + "');"
         "ws.onmessage = function (e) { kept.push(e.data); if (kept.length === " + std::to_string(count) + ") ws.close(); };"
         "ws.onclose = function () { note('close'); };");
    ASSERT_TRUE(runUntil("seen[0] === 'close'"));
    EXPECT_EQ(eval("kept.length + ':' + kept.every(function (buffer, i) { var b = new Uint8Array(buffer);"
                   "  return b.length === " + std::to_string(bytes) + " && b[0] === i % 251 && b[b.length >> 1] === i % 251"
                   "    && b[b.length - 1] === i % 251; })"),
              std::to_string(count) + ":true");
    eval("kept = null;");
    runUntil(
        [this, lentBefore] {
            eval("__jsc__.garbageCollect();");
            return WebSocketMessageMemory::lentBytes() <= lentBefore;
        },
        std::chrono::seconds(10));
    EXPECT_LE(WebSocketMessageMemory::lentBytes(), lentBefore);
}

TEST_P(WebSocketSchemeTest, ACloseTheServerHoldsUpEndsInTimeAndOnlyACompletedOneIsClean) {
    // The deaf server reads nothing while the script's 32 MiB are on their
    // way, so the close frame cannot follow them: the connection still ends
    // within 5 s of close(), and within a second of a broken frame or a
    // close frame the server sends after close() (as a connection to
    // /resume opens). The slow server reads 2 MB a second: 24 MiB and a
    // text are not through by the end of close()'s 5 s. A connection cut
    // short by its bound lost what was still to go and hears "error"
    // first; one whose closing handshake completes hears "close" alone.
    // The sockets wait side by side.
    eval("var big = new Uint8Array(16 << 20), ends = {}, closing = 0, resumedAt = 0;"
         "var closeHeldUp = function (name, path, messages) {"
         "  var ws = new WebSocket(base + path), events = [], closedAt = 0;"
         "  ws.onopen = function () { events.push('open'); messages.forEach(function (m) { ws.send(m); });"
         "    ws.close(); closedAt = Date.now();"
         "    if (path.indexOf('/deaf') === 0 && ++closing === 3)"
         "      new WebSocket(base + '/resume').onopen = function () { resumedAt = Date.now(); this.close(); }; };"
         "  ws.onmessage = function () { events.push('message'); };"
         "  ws.onerror = function () { events.push('error'); };"
         "  ws.onclose = function () { events.push('close'); var from = path.indexOf('?') > 0 ? resumedAt : closedAt;"
         "    ends[name] = events.join('|') + ' after ' + (from ? Date.now() - from : -1); }; };"
         "closeHeldUp('deaf', '/deaf', [big, big]);"
         "closeHeldUp('rsv1', '/deaf?then=rsv1', [big, big]);"
         "closeHeldUp('server close', '/deaf?then=close', [big, big]);"
         "closeHeldUp('slow', '/slow', [big, new Uint8Array(8 << 20), 'last']);"
         "closeHeldUp('read', '/slow', ['last']);");
    ASSERT_TRUE(runUntil("Object.keys(ends).length === 5", std::chrono::seconds(20))) << eval("JSON.stringify(ends)");
    // What a loaded machine may add to the time the client allows.
    constexpr long slackMs = 2500;
    const struct {
        const char* name;
        const char* events;
        long withinMs;
    } cases[] = {
        {"deaf", "open|error|close", 5000 + slackMs},
        {"rsv1", "open|error|close", 1000 + slackMs},
        {"server close", "open|error|close", 1000 + slackMs},
        {"slow", "open|error|close", 5000 + slackMs},
        {"read", "open|close", 5000 + slackMs},
    };
    for (const auto& c : cases) {
        const std::string end = eval(std::string("ends['") + c.name + "']");
        const size_t after = end.find(" after ");
        ASSERT_NE(after, std::string::npos) << c.name;
        EXPECT_EQ(end.substr(0, after), c.events) << c.name;
        const long waited = std::stol(end.substr(after + 7));
        EXPECT_GE(waited, 0) << c.name;
        EXPECT_LE(waited, c.withinMs) << c.name;
    }
    // Of the sockets above, only the one whose server read everything had
    // its close frame reach the server; the other "close 1000" is /resume's.
    EXPECT_TRUE(peerPrinted("close 1000", 2));
}

TEST_P(WebSocketSchemeTest, AServersCloseWithACodeThatMayNotBeSentFailsTheConnection) {
    // Such a close is answered with 1002 and fires "error" before "close";
    // one with a code that may be sent is answered with it, quietly.
    const int failing[] = {0, 999, 1004, 1005, 1006, 1015, 1016, 1100, 2000, 2999, 5000, 65535};
    const int taken[] = {1000, 1001, 1003, 1011, 3000, 4999};
    const auto closeWith = [this](int code, const std::string& events, int answer) {
        eval("seen = []; open('/closecode?code=" + std::to_string(code) + "');");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'")) << code;
        EXPECT_EQ(seen(), events) << code;
        EXPECT_TRUE(peer.waitForLine("close " + std::to_string(answer) + " after " + std::to_string(code))) << code;
    };
    for (int code : failing) closeWith(code, "open:1|error|close", 1002);
    for (int code : taken) closeWith(code, "open:1|close", code);
}

TEST_P(WebSocketSchemeTest, AHeadAnnouncingMoreThanTheBoundClosesWith1009AsSoonAsItIsRead) {
    // One byte past the bound, with three of its bytes and then nothing.
    eval("open('/head?bytes=" + std::to_string(cocos2d::network::WebSocket::maxMessageBytes + 1) +
         "&extra=3&trickle=0');");
    // The head comes right after the opening: the second counts from there,
    // whatever the handshake took.
    ASSERT_TRUE(runUntil("seen.length >= 1"));
    EXPECT_TRUE(peer.waitForLine("close 1009", milliseconds(3000)));
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'"));
    EXPECT_EQ(seen(), "open:1|error|close");
}

TEST_P(WebSocketSchemeTest, AnOpeningTheServerNeverAnswersFailsWithErrorThenClose) {
    eval("var ws = open('/unanswered'); ws.onclose = function () { note('close:' + ws.readyState); };");
    ASSERT_TRUE(runUntil("seen.length === 2", std::chrono::seconds(20)));
    EXPECT_EQ(seen(), "error|close:3");
}

TEST_F(WebSocketTest, AFailingClientSendsItsCloseAndWaitsForTheServer) {
    // The head of a frame past the bound comes with a few of its bytes, then
    // more trickle in as from a server in the middle of sending: the close
    // frame goes out at once, and the connection stays up a while for the
    // server's answer instead of being reset.
    eval("open('/head?bytes=" + std::to_string(size_t(17) << 20) + "&extra=10');");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'", std::chrono::seconds(20)));
    EXPECT_EQ(seen(), "open:1|error|close");
    EXPECT_TRUE(peer.waitForLine("close 1009"));
    EXPECT_TRUE(peer.waitForLine("client waited"));
}

TEST_P(WebSocketSchemeTest, TheUrlGoesOutPercentEncodedWithoutItsFragment) {
    const struct {
        const char* path;
        const char* target;
    } cases[] = {
        {"/target/a b?q=\u00e9", "/target/a%20b?q=%C3%A9"},
        {"/target/f?x=1#frag", "/target/f?x=1"},
        {"/target/%41 \u4e2d?a=%20 b#x y", "/target/%41%20%E4%B8%AD?a=%20%20b"},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; var ws = open('") + c.path + "'); ws.onmessage = function (e) { note(e.data); ws.close(); };");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'")) << c.path;
        EXPECT_EQ(seen(), std::string("open:1|") + c.target + "|close") << c.path;
    }
}

TEST_P(WebSocketSchemeTest, TakesRequestTargetsUpToTheLimitAndFailsLongerOnesAtOnce) {
    // A token in the query makes the target as long as asked (8 KiB ones
    // are common); the peer answers with the length it received, and says
    // so when the request line came cut short.
    eval("var withTarget = function (bytes) { var ws = open('/length?token=' + 'x'.repeat(bytes - 14));"
         "  ws.onmessage = function (e) { note('length ' + e.data); ws.close(); }; };");
    const size_t limit = cocos2d::network::WebSocket::maxRequestTargetBytes;
    const struct {
        size_t bytes;
        std::string events;
    } cases[] = {
        {8192, "open:1|length 8192|close"},
        {limit, "open:1|length " + std::to_string(limit) + "|close"},
        {limit + 1, "error|close"},
    };
    for (const auto& c : cases) {
        eval("seen = []; withTarget(" + std::to_string(c.bytes) + ");");
        ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'")) << c.bytes;
        EXPECT_EQ(seen(), c.events) << c.bytes;
    }
}

// The bytes the process holds from the heap (the sanitizer's count when it
// keeps the heap).
size_t heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST_F(WebSocketTest, AServerThatPingsWithoutReadingLeavesTheClientOneAnswerToHold) {
    // Once the socket takes no more, the client holds the answer to the
    // latest ping only, however many come; the server, reading again, gets
    // that answer last.
    constexpr size_t pings = 200000;
    eval("var ws = open('/pingflood?count=" + std::to_string(pings) + "');");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    const size_t before = heapBytesInUse();
    ASSERT_TRUE(runUntil("seen.length === 2"));
    const size_t after = heapBytesInUse();
    EXPECT_LT(after, before + pings * 125 / 8) << "bytes held after the pings: " << after - before;
    eval("var resume = new WebSocket(base + '/resume'); resume.onopen = function () { resume.close(); }; ws.close();");
    EXPECT_TRUE(peer.waitForLine("last pong " + std::to_string(pings - 1)));
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'"));
    EXPECT_EQ(seen(), "open:1|message:\"flooded\"|close");
}

TEST_F(WebSocketTest, NoMessageArrivesAfterTheScriptCloses) {
    // The server streams text; the script closes on the first message.
    eval("var ws = open('/stream'); ws.onmessage = function (e) { note(e.type + ':' + e.data); ws.close(); };");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'"));
    EXPECT_EQ(seen(), "open:1|message:m0|close");
    EXPECT_TRUE(peer.waitForLine("close 1000"));
}

TEST_F(WebSocketTest, ASocketClosedWhileConnectingNeverOpensAndHearsOnlyClose) {
    // Every other socket closes right after its constructor; the rest once
    // their handshakes have had time to complete, before the main thread
    // heard of them. The peer greets each socket with a message at once.
    eval("var later = []; for (var i = 0; i < 300; i++) { var ws = open('/target');"
         "  if (i % 2) ws.close(); else later.push(ws); }");
    std::this_thread::sleep_for(milliseconds(500));
    eval("later.forEach(function (ws) { ws.close(); });");
    ASSERT_TRUE(runUntil("seen.filter(function (e) { return e === 'close'; }).length === 300"));
    runFor(milliseconds(200));
    EXPECT_EQ(eval("seen.filter(function (e) { return e !== 'close'; }).join()"), "");
    EXPECT_EQ(eval("seen.length"), "300");
}

TEST_P(WebSocketSchemeTest, TheClientsCloseIsSeenByTheServerAndEndsTheObject) {
    eval("var ws = open('/echo'); ws.onopen = function () { ws.close(); note('closing:' + ws.readyState); };");
    ASSERT_TRUE(runUntil("seen[seen.length - 1] === 'close'"));
    EXPECT_EQ(seen(), "closing:2|close");
    EXPECT_TRUE(peer.waitForLine("close 1000"));
    // Over wss:// the client then ends its TLS side as TLS asks.
    if (scheme_ == "wss") {
        EXPECT_TRUE(peer.waitForLine("close_notify"));
    }
    EXPECT_EQ(thrownMessage("ws.send('x')"), "Invalid Native Object");
    EXPECT_EQ(thrownMessage("ws.close()"), "Invalid Native Object");
    EXPECT_EQ(thrownMessage("ws.readyState"), "Invalid Native Object");
}

// A message sent while the socket connects (text or binary) throws an
// error naming the call, which the script catches, and never goes out; one
// sent while open goes out; one sent after close() (in its close event too)
// is dropped without a word; after the close event the object has no
// socket any more. The server sees only the message sent while open.
TEST_P(WebSocketSchemeTest, SendThrowsWhileConnectingAndIsDroppedWhileClosing) {
    eval(R"(
        var ws = open('/noted');
        var attempt = function (message) {
            var state = '-';
            try { state = ws.readyState; ws.send(message); return state + ' sent'; }
            catch (e) { return state + ' ' + e.message; }
        };
        note(attempt('while connecting'));
        note(attempt(new Uint8Array([1, 2])));
        ws.onopen = function () { note(attempt('while open')); };
        ws.onmessage = function (e) { note(e.data); ws.close(); note(attempt('while closing')); };
        ws.onclose = function () { note('close'); note(attempt('after close')); };
    )");
    ASSERT_TRUE(runUntil("seen.length === 7")) << seen();
    eval("note(attempt('after close'))");
    const std::string connecting = "0 WebSocket.send: the socket is still connecting (readyState 0): send once it is open";
    EXPECT_EQ(seen(), connecting + "|" + connecting + "|1 sent|while open|2 sent|close|3 sent|- Invalid Native Object");
    EXPECT_TRUE(peer.waitForLine("close 1000"));
    const std::vector<std::string>& lines = peer.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("noted ", 0) == 0; }),
              1);
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "noted while open") != lines.end());
}

// A socket opened before the director's scheduler was replaced hears its
// events through the one that runs now.
TEST_F(WebSocketTest, EventsArriveAfterTheDirectorsSchedulerIsReplaced) {
    eval("seen = []; var ws = open('/echo'); ws.onopen = function () { note('open'); ws.send('hello'); };");
    const ReplacedScheduler replaced;
    ASSERT_TRUE(runUntil("seen.length === 2", std::chrono::seconds(10))) << seen();
    EXPECT_EQ(seen(), "open|message:\"hello\"");
    EXPECT_EQ(notedUntilClose("ws.close();"), "open|message:\"hello\"|close");
}

TEST_F(WebSocketTest, ConstructionAndMessages) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"new WebSocket()", "wrong number of arguments: 0, was expecting 1"},
        {"new WebSocket(base, [], 3)", "wrong number of arguments: 3, was expecting 1"},
        {"new WebSocket(base, {})", "Object must be an array"},
        {"new WebSocket({})", "Error processing arguments"},
        {"new WebSocket(base, [{}])", "Error processing arguments"},
        {"new WebSocket(base + '/echo').send()", "wrong number of arguments: 0, was expecting 1"},
        {"new WebSocket(base + '/echo').close(1)", "wrong number of arguments: 1, was expecting 0"},
        {"WebSocket.prototype.send('x')", "Invalid Native Object"},
        {"new WebSocket(base + '/echo').send({})", "no exception"},
    };
    for (const auto& c : cases) EXPECT_EQ(thrownMessage(c.source), c.message) << c.source;
    EXPECT_EQ(eval("[WebSocket.CONNECTING, WebSocket.OPEN, WebSocket.CLOSING, WebSocket.CLOSED].join()"), "0,1,2,3");
    EXPECT_EQ(eval("var n = new WebSocket(5); [n.URL === 5, n.protocol === '', n.readyState].join()"), "true,true,3");
    eval("n.onclose = function () { note('closed'); };");
    ASSERT_TRUE(runUntil("seen.length === 1"));
}

// What the server's certificate must show over wss://.
class WebSocketTlsTest : public WebSocketTest {
protected:
    WebSocketTlsTest() : WebSocketTest("wss") {}

    // The events of a socket on the host and port, once it closed.
    std::string eventsOn(const std::string& host, int port) {
        eval("seen = []; base = 'wss://" + host + ":" + std::to_string(port) + "';"
             "var ws = open('/echo'); ws.onopen = function () { note('open'); ws.close(); };");
        if (!runUntil("seen[seen.length - 1] === 'close'")) return "no close";
        return seen();
    }
};

TEST_F(WebSocketTlsTest, AServerWhoseCertificateDoesNotPassFailsWithErrorThenClose) {
    enum class Trust { SYSTEM_ONLY, ANOTHER_AUTHORITY, ITS_AUTHORITY };
    const struct {
        const char* names;
        Trust trust;
        const char* why;
    } cases[] = {
        {kServerNames, Trust::SYSTEM_ONLY, "an authority the system does not know"},
        {kServerNames, Trust::ANOTHER_AUTHORITY, "an authority other than the trusted one"},
        {"DNS:other.test,IP:127.0.0.2", Trust::ITS_AUTHORITY, "a certificate for other names"},
        {"DNS:127.0.0.1", Trust::ITS_AUTHORITY, "the address written as a host name"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        PythonPeer server("ws_peer.py", peerArguments("wss", folder, c.names));
        ASSERT_GT(server.port(), 0) << c.why;
        const std::string trusted[] = {"", certificates_.pathOf("ca.pem"), folder.pathOf("ca.pem")};
        TrustedAuthority trust(trusted[static_cast<int>(c.trust)]);
        EXPECT_EQ(eventsOn("127.0.0.1", server.port()), "error|close") << c.why;
    }
}

TEST_F(WebSocketTlsTest, NamesTheServerItExpectsButNoAddress) {
    if (!localhostIsIpv4Loopback()) GTEST_SKIP() << "localhost does not resolve to 127.0.0.1 first here";
    EXPECT_EQ(eventsOn("localhost", peer.port()), "open|close");
    EXPECT_TRUE(peer.waitForLine("sni localhost"));
    EXPECT_EQ(eventsOn("127.0.0.1", peer.port()), "open|close");
    EXPECT_TRUE(peer.waitForLine("sni None"));
}

} // namespace
