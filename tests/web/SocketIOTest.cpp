#include "TempFolder.h"
#include "TrustedAuthority.h"
#include "WebScriptFixture.h"

namespace {

using std::chrono::milliseconds;

// Connects a client whose every event is noted with its argument and whether
// "this" is the client.
constexpr char connectScript[] = R"(
    var connect = function (url) {
        var client = SocketIO.connect(url);
        ['connect', 'message', 'disconnect', 'error'].forEach(function (name) {
            client.on(name, function (data) { note(name + ':' + JSON.stringify(data) + ':' + (this === client)); });
        });
        return client;
    };
)";

// The handshake timeout of the clients made while it lives.
class HandshakeTimeout {
public:
    explicit HandshakeTimeout(const char* seconds) { setenv(name, seconds, 1); }
    ~HandshakeTimeout() { unsetenv(name); }

private:
    static constexpr char name[] = "ENGINE_SOCKETIO_HANDSHAKE_TIMEOUT";
};

class SocketIOTest : public WebScriptTest {
protected:
    void start(const std::vector<std::string>& arguments) {
        peer = std::make_unique<PythonPeer>("sio_peer.py", arguments);
        ASSERT_GT(peer->port(), 0);
        defineHelpers();
    }

    void defineHelpers() {
        eval("var seen = []; var note = function (text) { seen.push(text); };");
        eval("var base = 'http://127.0.0.1:" + std::to_string(peer->port()) + "';");
        eval(connectScript);
    }

    void TearDown() override {
        peer.reset();
        WebScriptTest::TearDown();
    }

    std::unique_ptr<PythonPeer> peer;
};

TEST_F(SocketIOTest, ConnectsAndCarriesMessagesAndEvents) {
    start({});
    eval("var c = connect(base); c.on('re-hi', function (d) { note('re-hi:' + JSON.stringify(d) + ':' + (this === c)); });"
         "c.on('re-plain', function (d) { note('re-plain:' + d); }); c.on('re-n', function (d) { note('re-n:' + d); });");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "connect:null:true");
    eval("seen = []; c.send('ping'); c.emit('hi', '{\"a\": 1}'); c.emit('plain', 'just text'); c.emit('n', 5);");
    ASSERT_TRUE(runUntil("seen.length === 4"));
    EXPECT_EQ(seen(), "message:\"echo ping\":true|re-hi:\"{\\\"a\\\":1}\":true|re-plain:just text|re-n:5");
    EXPECT_TRUE(peer->waitForLine("got 3:::ping"));
    EXPECT_TRUE(peer->waitForLine("got 5:::{\"name\":\"hi\",\"args\":[{\"a\":1}]}"));
    EXPECT_TRUE(peer->waitForLine("got 5:::{\"name\":\"plain\",\"args\":[\"just text\"]}"));

    eval("seen = []; c.on('bare', function (d) { note('bare:' + d); }); c.on('obj', function (d) { note('obj:' + d); });"
         "c.on('text', function (d) { note('text:' + d); }); c.send('events');");
    ASSERT_TRUE(runUntil("seen.length === 6"));
    EXPECT_EQ(seen(), "bare:null|obj:{\"k\":1}|text:café|message:\"[1,2]\":true|error:\"boom\":true|"
                      "error:\"malformed frame\":true");
}

// Over https:// the handshake request (through the HTTP client) and the
// WebSocket after it both trust the authority ENGINE_TLS_CA_FILE names.
TEST_F(SocketIOTest, AnHttpsServerOfTheTrustedAuthorityConnects) {
    TempFolder folder;
    start({"--tls", folder.path(), "IP:127.0.0.1"});
    TrustedAuthority trust(folder.pathOf("ca.pem"));
    eval("var c = connect(base.replace('http:', 'https:'));");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "connect:null:true");
    eval("seen = []; c.send('ping');");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "message:\"echo ping\":true");
}

TEST_F(SocketIOTest, OneClientPerUrlAndEndpoint) {
    start({});
    eval("var a = connect(base); var b = connect(base + '/'); var chat = connect(base + '/chat');");
    EXPECT_EQ(eval("[a === b, a === chat, SocketIO.connect(base + '/chat') === chat].join()"), "true,false,true");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "connect:null:true|connect:null:true");
    EXPECT_TRUE(peer->waitForLine("got 1::/chat"));
    eval("seen = []; chat.send('room')");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "message:\"echo room\":true");
    eval("seen = []; chat.disconnect()");
    EXPECT_EQ(seen(), "disconnect:null:true");
    EXPECT_TRUE(peer->waitForLine("got 0::/chat"));
    EXPECT_EQ(thrownMessage("chat.send('x')"), "Invalid Native Object");
}

TEST_F(SocketIOTest, HeartbeatsKeepTheConnectionAndSilenceEndsIt) {
    start({"1", "beat"});
    eval("var c = connect(base);");
    runFor(milliseconds(2500));
    EXPECT_EQ(seen(), "connect:null:true");
    EXPECT_TRUE(peer->waitForLine("got 2::"));
    eval("c.disconnect()");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_TRUE(peer->waitForLine("got 0::"));

    start({"1"});
    eval("seen = []; var quiet = connect(base);");
    ASSERT_TRUE(runUntil("seen.length === 2", std::chrono::seconds(5)));
    EXPECT_EQ(seen(), "connect:null:true|disconnect:null:true");
}

TEST_F(SocketIOTest, AServerDisconnectEndsTheClientAndANewConnectMakesAnother) {
    start({});
    eval("var c = connect(base); c.on('connect', function () { c.send('bye'); });");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "disconnect:null:true");
    EXPECT_EQ(thrownMessage("c.emit('a', 'b')"), "Invalid Native Object");
    eval("var again = connect(base);");
    EXPECT_EQ(eval("again === c"), "false");
    ASSERT_TRUE(runUntil("seen.length === 2"));
}

// A connection made before the director's scheduler was replaced carries
// on through the one that runs now, and its end leaves nothing of it on the
// scheduler it began with, which may run again.
TEST_F(SocketIOTest, AConnectionOutlivesAChangeOfTheDirectorsScheduler) {
    start({});
    eval("var c = connect(base);");
    {
        const ReplacedScheduler replaced;
        ASSERT_TRUE(runUntil("seen.length === 1"));
        eval("c.send('ping');");
        ASSERT_TRUE(runUntil("seen.length === 2"));
        eval("c.disconnect();");
        ASSERT_TRUE(runUntil("seen.length === 3"));
    }
    EXPECT_EQ(seen(), "connect:null:true|message:\"echo ping\":true|disconnect:null:true");
    runFor(milliseconds(200));
}

// The connection's clock (its heartbeats and the server's silence) runs on
// the scheduler the director has now, not on the one it began with.
TEST_F(SocketIOTest, TheHeartbeatClockFollowsAChangeOfTheDirectorsScheduler) {
    start({"1"});
    eval("var quiet = connect(base);");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    const ReplacedScheduler replaced;
    ASSERT_TRUE(runUntil("seen.length === 2", std::chrono::seconds(5)));
    EXPECT_EQ(seen(), "connect:null:true|disconnect:null:true");
}

// A Socket.IO 0.9 server hangs up as soon as it reads the client's
// disconnect frame, often before the client's close frame is out: the
// script that asked for the disconnect hears "disconnect" and no error,
// whichever comes first.
TEST_F(SocketIOTest, ADisconnectTheScriptAskedForIsNoLostConnectionWhenTheServerHangsUpAtOnce) {
    start({"10", "hang-up"});
    for (int round = 0; round < 50; ++round) {
        eval("seen = []; var c = connect(base); c.on('connect', function () { note('connect'); c.disconnect(); });");
        ASSERT_TRUE(runUntil("seen.indexOf('disconnect:null:true') >= 0")) << "round " << round << ": " << seen();
        ASSERT_EQ(seen(), "connect|disconnect:null:true") << "round " << round;
    }
    const std::vector<std::string>& lines = peer->lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "got 0::"), 50);
}

// A script that leaves a server and joins it again on the same URL (a game
// leaving a room for another): the connect after its own disconnect() makes
// a new client, a new object that connects and carries messages, whether
// the old one's transport has closed or not, while the old one ends with
// "disconnect" only. Against a server that answers the close and one that
// hangs up on "0::" as Socket.IO 0.9 does, for the default endpoint and
// another, connecting again at once, before the old client connected, from
// the old one's "disconnect" handler and from its message handler.
TEST_F(SocketIOTest, AConnectAfterTheScriptsDisconnectMakesANewClientThatConnects) {
    constexpr char trialScript[] = R"(
        var trial = function (url, when) {
            var old = SocketIO.connect(url), fresh = null;
            var again = function () {
                fresh = SocketIO.connect(url);
                note(fresh === old ? 'same object' : 'new object');
                fresh.on('connect', function () { note('new connect'); fresh.send('again'); });
                fresh.on('message', function (d) { note('new ' + d); });
                fresh.on('error', function (e) { note('new error ' + e); });
                fresh.on('disconnect', function () { note('new disconnect'); });
            };
            var leave = function () { old.disconnect(); if (when !== 'from its disconnect') again(); };
            old.on('connect', function () {
                note('old connect');
                if (when === 'from its message') old.send('ping'); else leave();
            });
            old.on('message', function () { if (when === 'from its message') leave(); });
            old.on('error', function (e) { note('old error ' + e); });
            old.on('disconnect', function () { note('old disconnect'); if (when === 'from its disconnect') again(); });
            if (when === 'before its connect') leave();
            return function () { if (fresh) fresh.disconnect(); };
        };
    )";
    for (const char* manner : {"", "hang-up"}) {
        start({"10", manner});
        eval(trialScript);
        for (const char* endpoint : {"", "/chat"}) {
            for (const char* when : {"at once", "before its connect", "from its disconnect", "from its message"}) {
                const std::string name = std::string(*manner ? manner : "answering") + " " + endpoint + " " + when;
                eval(std::string("seen = []; var end = trial(base + '") + endpoint + "', '" + when + "');");
                const bool done = runUntil("seen.indexOf('new echo again') >= 0 && seen.indexOf('old disconnect') >= 0");
                const std::string early = std::string(when) == "before its connect" ? "" : "old connect|";
                EXPECT_TRUE(done) << name << ": " << seen();
                EXPECT_EQ(eval("seen.slice().sort().join('|')"),
                          "new connect|new echo again|new object|" + early + "old disconnect")
                    << name;
                eval("seen = []; end();");
                EXPECT_TRUE(runUntil("seen.join() === 'new disconnect'")) << name << ": " << seen();
            }
        }
    }
}

// Sends (odd numbers) and emits (even numbers, as the argument of "n") of
// numbered texts, each tagged with the generation of the client that made
// it ("1:0", "1:1", ...).
constexpr char numberedScript[] = R"(
    var count = 0;
    var next = function (client, generation) {
        var n = count++;
        if (n % 2) client.send(generation + ':' + n); else client.emit('n', generation + ':' + n);
    };
)";

// The numbered texts the peer received on the endpoint, in the order
// received.
std::vector<std::string> numbersReceived(PythonPeer& peer, const std::string& endpoint) {
    std::vector<std::string> numbers;
    const std::string sent = "got 3::" + endpoint + ":";
    const std::string emitted = "got 5::" + endpoint + ":{\"name\":\"n\",\"args\":[\"";
    for (const std::string& line : peer.lines()) {
        std::string text;
        if (line.rfind(sent, 0) == 0) text = line.substr(sent.size());
        if (line.rfind(emitted, 0) == 0) text = line.substr(emitted.size(), line.size() - emitted.size() - 3);
        if (text.find(':') != std::string::npos) numbers.push_back(text);
    }
    return numbers;
}

// "g:0" .. "g:<count - 1>" from `first` on.
std::vector<std::string> numbered(const std::string& generation, int first, int count) {
    std::vector<std::string> numbers;
    for (int n = first; n < first + count; ++n) numbers.push_back(generation + ":" + std::to_string(n));
    return numbers;
}

// Sends and emits made before the client connected, in the frame that made
// it and in the frames after while the server holds the handshake, wait and
// go out in the order made once it connects, before those its "connect"
// handler makes; the server reads each once, in order, on the default
// endpoint and on another.
TEST_F(SocketIOTest, SendsAndEmitsMadeBeforeTheConnectGoOutInOrderOnceItConnects) {
    start({"10", "late"});
    eval(numberedScript);
    for (const char* endpoint : {"", "/chat"}) {
        eval(std::string("seen = []; count = 0; var c = connect(base + '") + endpoint + "');"
             "c.on('connect', function () { note('connect'); next(c, 1); next(c, 1); });"
             "c.on('message', function () {}); next(c, 1); next(c, 1); next(c, 1);");
        for (int frame = 0; frame < 5; ++frame) {
            eval("next(c, 1)");
            runFrame();
        }
        ASSERT_TRUE(runUntil("seen.length > 0")) << endpoint;
        EXPECT_EQ(seen(), "connect") << endpoint;
        eval("next(c, 1); next(c, 1);");
        ASSERT_TRUE(peer->waitForLine(std::string("got 3::") + endpoint + ":1:11")) << endpoint;
        EXPECT_EQ(numbersReceived(*peer, endpoint), numbered("1", 0, 12)) << endpoint;
        eval("c.disconnect();");
        ASSERT_TRUE(runUntil("seen.length === 2")) << endpoint;
        EXPECT_EQ(seen(), "connect|disconnect:null:true") << endpoint;
    }
}

// A client that connects again once the server ended its connection (a
// game rejoining): what the script sends and emits on the new client while
// it connects goes out in order once it connects, after what went out on
// the old one; the server reads each once.
TEST_F(SocketIOTest, SendsAndEmitsMadeWhileReconnectingGoOutInOrder) {
    start({"10", "late"});
    eval(numberedScript);
    eval(R"(
        var generation = 0, c = null;
        var join = function () {
            var own = ++generation;
            c = SocketIO.connect(base);
            c.on('connect', function () { note('connect ' + own); });
            c.on('disconnect', function () { note('disconnect ' + own); if (own === 1) { join(); next(c, 2); } });
            c.on('error', function (e) { note('error ' + e); });
        };
        join();
    )");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    for (int n = 0; n < 4; ++n) eval("next(c, generation)");
    eval("c.send('bye')");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    for (int frame = 0; frame < 5; ++frame) {
        eval("next(c, generation)");
        runFrame();
    }
    ASSERT_TRUE(runUntil("seen.length === 3"));
    EXPECT_EQ(seen(), "connect 1|disconnect 1|connect 2");
    eval("next(c, generation); next(c, generation);");
    ASSERT_TRUE(peer->waitForLine("got 3:::2:11"));
    std::vector<std::string> expected = numbered("1", 0, 4);
    const std::vector<std::string> later = numbered("2", 4, 8);
    expected.insert(expected.end(), later.begin(), later.end());
    EXPECT_EQ(numbersReceived(*peer, ""), expected);
    eval("c.disconnect()");
    ASSERT_TRUE(runUntil("seen.length === 4"));
}

// After the script's own disconnect() nothing it sends or emits goes out,
// nor anything made before that waited for the connect: the client hears
// "disconnect" and nothing else, connected or not (its object has no client
// once its "disconnect" came, which is at once but for a connected default
// endpoint, whose transport closes first).
TEST_F(SocketIOTest, NothingGoesOutAfterTheScriptsDisconnect) {
    start({"10", "late"});
    eval(numberedScript);
    const struct {
        const char* endpoint;
        bool connectFirst;
        const char* thrown;
    } cases[] = {
        {"", false, "Invalid Native Object"},
        {"", true, "no exception"},
        {"/chat", false, "Invalid Native Object"},
        {"/chat", true, "Invalid Native Object"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.endpoint) + (c.connectFirst ? " connected" : " connecting");
        eval(std::string("seen = []; var c = connect(base + '") + c.endpoint + "');");
        if (c.connectFirst) {
            ASSERT_TRUE(runUntil("seen.length === 1")) << name;
            eval("seen = [];");
        }
        eval(c.connectFirst ? "c.disconnect();" : "next(c, 3); next(c, 3); c.disconnect();");
        EXPECT_EQ(thrownMessage("next(c, 4)"), c.thrown) << name;
        EXPECT_EQ(thrownMessage("next(c, 4)"), c.thrown) << name;
        ASSERT_TRUE(runUntil("seen.length === 1")) << name;
        runFor(milliseconds(700));
        EXPECT_EQ(seen(), "disconnect:null:true") << name;
        EXPECT_EQ(numbersReceived(*peer, c.endpoint), std::vector<std::string>()) << name;
    }
}

// A client that ends without having connected (the server never answers
// the handshake, leaves an endpoint unanswered or refuses it) reports the
// sends and emits that waited in vain with one more "error", before its
// "disconnect"; none of them reaches the server.
TEST_F(SocketIOTest, AClientThatNeverConnectsReportsWhatItCouldNotSend) {
    HandshakeTimeout timeout("1");
    const struct {
        const char* manner;
        const char* endpoint;
        const char* error;
    } cases[] = {
        {"mute", "", "handshake timed out"},
        {"", "/ghost", "connect timed out"},
        {"", "/locked", "unauthorized"},
    };
    for (const auto& c : cases) {
        start({"10", c.manner});
        eval(numberedScript);
        eval(std::string("var c = connect(base + '") + c.endpoint + "'); next(c, 1); next(c, 1); next(c, 1);");
        ASSERT_TRUE(runUntil("seen.length === 3")) << c.endpoint;
        EXPECT_EQ(seen(), std::string("error:\"") + c.error +
                              "\":true|error:\"sends and emits not sent (the client never connected): 3\":true|"
                              "disconnect:null:true")
            << c.endpoint;
        EXPECT_EQ(numbersReceived(*peer, c.endpoint), std::vector<std::string>()) << c.endpoint;
    }
}

TEST_F(SocketIOTest, AServerThatRefusesTheHandshakeGivesAnErrorThenDisconnect) {
    PythonPeer plain("http_peer.py");
    eval(connectScript);
    eval("var c = connect('http://127.0.0.1:" + std::to_string(plain.port()) + "/');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "error:\"handshake failed\":true|disconnect:null:true");
}

TEST_F(SocketIOTest, TheQueryGoesWithTheHandshakeAndTheNamespacesConnect) {
    start({});
    eval("var c = connect(base + '/?token=abc'); var chat = connect(base + '/chat?token=x#top');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "connect:null:true|connect:null:true");
    EXPECT_TRUE(peer->waitForLine("handshake token=abc"));
    EXPECT_TRUE(peer->waitForLine("transport token=abc"));
    EXPECT_TRUE(peer->waitForLine("got 1::/chat:?token=x"));
    EXPECT_EQ(eval("[SocketIO.connect(base) === c, SocketIO.connect(base + '/chat') === chat].join()"), "true,true");
    eval("seen = []; chat.send('room'); c.send('main');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "message:\"echo room\":true|message:\"echo main\":true");
}

TEST_F(SocketIOTest, TheUrlGoesOutPercentEncodedWithoutItsFragment) {
    start({});
    eval("var c = connect(base + '/?d=a b&c=\u00e9#top x'); var room = connect(base + '/r\u00e9 1?k=a b#x');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "connect:null:true|connect:null:true");
    EXPECT_TRUE(peer->waitForLine("handshake d=a%20b&c=%C3%A9"));
    EXPECT_TRUE(peer->waitForLine("transport d=a%20b&c=%C3%A9"));
    EXPECT_TRUE(peer->waitForLine("got 1::/r%C3%A9%201:?k=a%20b"));
}

TEST_F(SocketIOTest, AQueryTooLongForTheWebSocketFailsWithAnErrorThenDisconnect) {
    // The handshake takes the query; the WebSocket after it, whose target
    // the query makes one byte longer than a WebSocket may have, does not.
    start({});
    const std::string prefix = "/socket.io/1/websocket/sid42?token=";
    const std::string token(cocos2d::network::WebSocket::maxRequestTargetBytes + 1 - prefix.size(), 'x');
    eval("var c = connect(base + '/?token=" + token + "');");
    ASSERT_TRUE(runUntil("seen.length === 2", std::chrono::seconds(20)));
    EXPECT_EQ(seen(), "error:\"connection lost\":true|disconnect:null:true");
    EXPECT_TRUE(peer->waitForLine("handshake token=" + token));
}

TEST_F(SocketIOTest, AHandshakeWithHugeTimesKeepsTheConnection) {
    start({"99999999999999999999"});
    eval("var c = connect(base);");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    runFor(milliseconds(300));
    eval("c.send('still');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "connect:null:true|message:\"echo still\":true");
}

TEST_F(SocketIOTest, ADefaultClientMadeAfterTheServerConnectedHearsConnect) {
    start({});
    eval("var chat = connect(base + '/chat');");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    eval("seen = []; var main = connect(base); note('made');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "made|connect:null:true");
    eval("seen = []; main.send('late');");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "message:\"echo late\":true");
}

TEST_F(SocketIOTest, ARefusedOrSilentNamespaceFailsWithAnErrorThenDisconnect) {
    HandshakeTimeout timeout("1");
    start({});
    eval("var main = connect(base); var locked = connect(base + '/locked');");
    ASSERT_TRUE(runUntil("seen.length === 3"));
    EXPECT_EQ(seen(), "connect:null:true|error:\"unauthorized\":true|disconnect:null:true");
    eval("seen = []; var ghost = connect(base + '/ghost');");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "error:\"connect timed out\":true|disconnect:null:true");
    EXPECT_TRUE(peer->waitForLine("got 0::/locked"));
    EXPECT_TRUE(peer->waitForLine("got 0::/ghost"));
    eval("seen = []; main.send('still here');");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "message:\"echo still here\":true");
}

TEST_F(SocketIOTest, AServerThatNeverCompletesTheHandshakeTimesOut) {
    HandshakeTimeout timeout("1");
    for (const char* manner : {"mute", "mute-ws", "no-connect"}) {
        start({"10", manner});
        eval("seen = []; var c = connect(base + '/?q=1');");
        ASSERT_TRUE(runUntil("seen.length === 2")) << manner;
        EXPECT_EQ(seen(), "error:\"handshake timed out\":true|disconnect:null:true") << manner;
        EXPECT_TRUE(peer->waitForLine("handshake q=1")) << manner;
    }
}

TEST_F(SocketIOTest, ARestartDropsTheClientsOfTheOldScripts) {
    start({});
    eval("var c = connect(base); c.on('tick', function () { note('old tick'); });"
         "c.on('connect', function () { c.send('stream'); });");
    ASSERT_TRUE(runUntil("seen.length > 1"));
    host->startHost();
    defineHelpers();
    eval("var again = connect(base); again.on('re-hi', function (d) { note('re-hi:' + d); });"
         "again.on('tick', function () { note('new tick'); }); again.on('connect', function () { again.emit('hi', 'x'); });");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "re-hi:x");
    EXPECT_TRUE(peer->waitForLine("closed"));
    const std::vector<std::string>& lines = peer->lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "handshake -"), 2);
}

// Whether two values JSON.parse gave are the same: numbers by Object.is (so
// -0 is not 0), strings by their code units, members in their order.
constexpr char sameValueScript[] = R"js(
    var same = function (a, b) {
        if (typeof a === 'number') return typeof b === 'number' && Object.is(a, b);
        if (a === null || typeof a !== 'object' || b === null || typeof b !== 'object') return a === b;
        if (Array.isArray(a) !== Array.isArray(b)) return false;
        var keysA = Object.keys(a), keysB = Object.keys(b);
        return keysA.length === keysB.length && keysA.every(function (key, i) {
            return keysB[i] === key && same(a[key], b[key]);
        });
    };
    var parsed = function (text) { try { return { value: JSON.parse(text) }; } catch (e) { return null; } };
    // The inputs whose outputs the judge refuses, each with what came of it;
    // "all N as JSON.parse" when there are none.
    var verdictsOf = function (inputs, outputs, judge) {
        return inputs.map(function (input, i) {
            if (judge(input, outputs[i])) return 'ok';
            return i + ' ' + JSON.stringify(input) + ' -> ' + JSON.stringify(outputs[i]);
        }).filter(function (v) { return v !== 'ok'; }).join('\n') || 'all ' + inputs.length + ' as JSON.parse';
    };
)js";

TEST_F(SocketIOTest, ServerEventsReachTheScriptAsJsonParseReadsThem) {
    // The script's own JSON.parse is the judge: an event whose data it reads
    // as an object with a string "name" reaches the handler with its first
    // argument (a string as itself, other values as JSON text it reads as
    // the same value); any other data gives "error" ("malformed event").
    start({});
    eval(sameValueScript);
    eval(R"js(
        var cases = [
            '{"name":"in","args":[0.9424502837770503]}',
            '{"name":"in","args":[[7.038531e-26,2.2250738585072011e-308,5e-324,1.7976931348623157e308]]}',
            '{"name":"in","args":[1e400]}',
            '{"name":"in","args":[[1,3130030555e301,2]]}',
            '{"name":"in","args":[{"a":-1e400}]}',
            '{"name":"in","args":[-0]}',
            '{"name":"in","args":[[-0.0,0e-5,1E2,1.0,123456789012345678901234567890,-9007199254740993,1e-400]]}',
            '{"name":"in","args":[{"a":1,"b":2,"a":3}]}',
            '{"name":"x","args":[1],"name":"in"}',
            '{"name":"in","args":[1],"args":[2]}',
            '{"name":"in","args":[1],"args":{}}',
            '{"name":"in","args":["\\ud800"]}',
            '{"name":"in","args":["\\udc00x"]}',
            '{"name":"in","args":[["\\udd1e\\ud834","\\ud834\\udd1e","\\ud800\\u0041"]]}',
            '{"name":"in","args":[{"\\udfaa":"\\u0000\\u001f\\"\\\\\\/"}]}',
            '{"name":"in","args":["caf\\u00e9 \u4e2d \ud83d\ude00"]}',
            '{"name":"in","args":[1]} \t\r\n',
            '{"name":"in","args":["a"]}\u0000junk',
            '{"name":"in","args":[1]}\u0000',
            '{"name":"in","args":[1]} x',
            '{"name":"in","args":[1]}\u2028',
            '\ufeff{"name":"in","args":[1]}',
            '{"name":"in","args":[01]}',
            '{"name":"in","args":[1.]}',
            '{"name":"in","args":[.5]}',
            '{"name":"in","args":[+1]}',
            '{"name":"in","args":[NaN]}',
            '{"name":"in","args":[-Infinity]}',
            "{\"name\":\"in\",\"args\":['a']}",
            '{"name":"in","args":["\\x"]}',
            '{"name":"in","args":["\t"]}',
            '{"name":"in","args":["\\u12"]}',
            '{"name":"in","args":[1,]}',
            '{"name":"in","args":[tru]}',
            '{"name":"in",}',
            '{"name":5,"args":[1]}',
            '[{"name":"in"}]',
        ];
        var heard = [];
        var judge = function (text, got) {
            var event = parsed(text);
            if (!event || typeof event.value !== 'object' || Array.isArray(event.value) || event.value === null ||
                typeof event.value.name !== 'string') {
                return got.error === 'malformed event';
            }
            var args = event.value.args;
            var first = Array.isArray(args) && args.length ? args[0] : null;
            if (first === null || first === '') return got.data === null;
            if (typeof first === 'string') return got.data === first;
            var read = typeof got.data === 'string' && parsed(got.data);
            return !!read && same(read.value, first);
        };
        var verdicts = function () {
            return verdictsOf(cases, heard, function (text, got) { return judge(text, got || {}); });
        };
    )js");
    eval("var c = connect(base);");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    eval(R"js(
        c.on('in', function (d) { heard.push({ data: d }); });
        c.on('error', function (d) { heard.push({ error: d }); });
        c.on('end', function () { heard.push('end'); });
        cases.forEach(function (text) { c.send('raw 5:::' + text); });
        c.send('raw 5:::{"name":"end"}');
    )js");
    ASSERT_TRUE(runUntil("heard.indexOf('end') >= 0")) << eval("JSON.stringify(heard)");
    EXPECT_EQ(eval("heard.length === cases.length + 1 ? verdicts() : JSON.stringify(heard)"), "all 37 as JSON.parse");
}

TEST_F(SocketIOTest, EmittedPayloadsReachTheServerAsJsonParseReadsThem) {
    // The server's JSON.parse (here the script's, over the data the peer
    // saw) reads the payload's value as JSON.parse reads the payload, or the
    // payload's text where JSON.parse refuses it; the frames are UTF-8 (the
    // peer fails the connection otherwise).
    start({});
    eval(sameValueScript);
    eval(R"js(
        var payloads = [
            '[0.9424502837770503]', '0.9424502837770503', '[7.038531e-26,2.2250738585072011e-308]',
            '[1,3130030555e301,2]', '{"a":1e400}', '-1e400', '-0', '[-0.0,1e-400,123456789012345678901234567890]',
            '{"a":1,"b":2,"a":3}', '["\\udc00"]', '"\\ud800"', '["\\udd1e\\ud834","\\ud834\\udd1e"]',
            '{"\\udfaa":"\\u0000\\u001f"}', '[1]\u0000x', '"a"\u0000', ' [1] \n', '\ufeff[1]', '[1,]', '01', 'NaN',
            'Infinity', "'a'", '["\t"]', '', 'plain text', '[1]\u2028',
        ];
        var wires = [];
        var judge = function (payload, wire) {
            var sent = parsed(wire);
            var value = parsed(payload);
            return !!sent && sent.value.name === 'wire' && same(sent.value.args[0], value ? value.value : payload);
        };
        var verdicts = function () { return verdictsOf(payloads, wires, judge); };
    )js");
    eval("var c = connect(base);");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    eval(R"js(
        c.on('message', function (d) { wires.push(d); });
        payloads.forEach(function (payload) { c.emit('wire', payload); });
    )js");
    ASSERT_TRUE(runUntil("wires.length === payloads.length || seen.length > 1")) << seen();
    EXPECT_EQ(seen(), "connect:null:true");
    EXPECT_EQ(eval("verdicts()"), "all 26 as JSON.parse");
}

TEST_F(SocketIOTest, ScriptStringsCrossWithEveryCodeUnitBothWaysAndInNames) {
    // The peer reads each event with a JSON reader that keeps lone
    // surrogates (Python's) and sends it back renamed "re-<name>", escaping
    // them; the handler registered for that name must get the first argument
    // as the script's JSON.parse reads the payload (its text where JSON.parse
    // refuses it). Lone surrogates stand unescaped in names and payloads.
    start({});
    eval(sameValueScript);
    eval(R"js(
        var rows = [
            ['e\udc01', '\udc00'],
            ['\ud800', '["\udc00"]'],
            ['\ufffd', '"\ud800\\udc00"'],
            ['x\udfff\ud800y', '{"\udc00k":["v\ud800",1]}'],
            ['\ud83d\ude00', 'a\ud800'],
            ['plain', '["\\udc00\\ud800"]'],
        ];
        var heard = [];
        var judge = function (row, got) {
            var value = parsed(row[1]);
            var first = value ? value.value : row[1];
            if (!got || got.name !== row[0]) return false;
            if (typeof first === 'string') return got.data === first;
            var read = typeof got.data === 'string' && parsed(got.data);
            return !!read && same(read.value, first);
        };
        var verdicts = function () { return verdictsOf(rows, heard, judge); };
    )js");
    eval("var c = connect(base);");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    eval(R"js(
        rows.forEach(function (row) {
            c.on('re-' + row[0], function (d) { heard.push({ name: row[0], data: d }); });
        });
        rows.forEach(function (row) { c.emit(row[0], row[1]); });
    )js");
    ASSERT_TRUE(runUntil("heard.length === rows.length || seen.length > 1")) << seen();
    EXPECT_EQ(seen(), "connect:null:true");
    EXPECT_EQ(eval("verdicts()"), "all 6 as JSON.parse");
    EXPECT_TRUE(peer->waitForLine(R"(got 5:::{"name":"e\udc01","args":["\udc00"]})"));
}

TEST_F(SocketIOTest, Messages) {
    start({});
    eval("var c = SocketIO.connect(base);");
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"new SocketIO()", "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead"},
        {"SocketIO.connect()", "JSB SocketIO.connect: Wrong number of arguments"},
        {"SocketIO.connect({})", "Error processing arguments"},
        {"SocketIO.close(1)", "JSB SocketIO.close: Wrong number of arguments"},
        {"SocketIO.close()", "no exception"},
        {"c.on('x')", "JSB SocketIO.on: Wrong number of arguments"},
        {"c.send()", "Wrong number of arguments"},
        {"c.emit('a')", "JSB SocketIO.emit: Wrong number of arguments"},
        {"c.emit('a', {})", "Error processing arguments"},
        {"c.disconnect(1)", "JSB SocketIO.disconnect: Wrong number of arguments"},
        {"SocketIO.prototype.send('x')", "Invalid Native Object"},
    };
    for (const auto& c : cases) EXPECT_EQ(thrownMessage(c.source), c.message) << c.source;
    EXPECT_EQ(eval("[c.on('a', function () {}) === c, SocketIO.connect('bad url') === null].join()"), "true,true");
}

} // namespace
