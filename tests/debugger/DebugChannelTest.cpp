/*
 * Drives the debug channel from end to end, with a real TCP client as the front end and a test
 * debugger script inside the script host. The server receives on its own thread and queues
 * messages; a scheduler frame on the main thread hands the queue to the script, whose replies go
 * straight back to the client. Tests therefore wait for the queue, step a frame and only then read
 * a reply. When a pause or a nested loop holds the main thread, the client has to work from a
 * second thread. The server is one shared instance that outlives a single test, so its state is
 * put back or stopped explicitly.
 */
#include "DebugClient.h"
#include "DebugServer.h"
#include "TcpListener.h"
#include "ScriptHostFixture.h"
#include "app/Director.h"
#include "base/Scheduler.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Asks the director on each call, because one test swaps the scheduler and a kept pointer would
// step the old one.
cocos2d::Scheduler* scheduler() { return cocos2d::Director::getInstance()->getScheduler(); }

DebugServer& server() { return DebugServer::getInstance(); }

// The host with the test debugger in its game folder; the test acts as the
// front end and steps the frames itself.
class DebugChannel : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        // The script must be in the game folder before the channel starts, as the start loads it
        // from there.
        game.write("script/jsb_debugger.js", readFile(DEBUGGER_SCRIPT_FIXTURE));
    }

    void TearDown() override {
        // A new runtime drops the debug global, its client and its queue.
        host->startHost();
        // The timeout belongs to the shared server, so a shortened one would carry over into the
        // next test.
        server().setSendTimeout(DebugServer::defaultSendTimeout);
        ScriptHostFixture::TearDown();
    }

    // Starts the channel on a port the system chooses; the port.
    uint16_t start() {
        host->startDebugServer(0);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The socket is opened on the server's thread, so the port is polled; after five seconds
        // without one the result is 0.
        while (server().boundPort() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return server().boundPort();
    }

    // Waits until at least count messages are queued, without stepping a frame. A frame empties
    // the queue, so count covers only what came since the last one. Gives up with false after five
    // seconds.
    static bool waitForQueue(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (server().queuedInputCount() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    static void frame() { scheduler()->update(1.0f / 60); }

    // Steps frames until the client's work on its own thread is done.
    static void stepFramesUntil(std::future<void>& clientWork) {
        while (clientWork.wait_for(1ms) != std::future_status::ready) frame();
        // Rethrows in the test whatever the client's thread threw.
        clientWork.get();
    }

    // A client whose "connected" the debugger script has had.
    static std::unique_ptr<DebugClient> connectedClient(uint16_t port) {
        auto client = std::make_unique<DebugClient>(port);
        // The "connected" message takes a place in the queue too. Delivering it here leaves the
        // queue empty, which sendQueued relies on.
        if (waitForQueue(1)) frame();
        return client;
    }

    // Sends a message and waits until it is queued, as the only one.
    static bool sendQueued(DebugClient& client, const std::string& text) {
        client.send(text);
        // With an older message still queued this would return before the new text has arrived.
        return waitForQueue(1);
    }

    // Sends a command, delivers it and returns the debugger's reply.
    static std::string command(DebugClient& client, const std::string& text) {
        if (!sendQueued(client, text)) return "<not queued>";
        // The script replies while the frame runs, so the frame must come before the blocking read
        // below.
        frame();
        return client.receiveLine();
    }

    // Connects a client that sends a command at once; steps frames until the
    // debugger's reply comes, whatever the channel still has to deliver first.
    static std::string commandFromNewClient(uint16_t port, const std::string& text) {
        DebugClient client(port);
        client.send(text);
        std::string reply;
        // The read blocks, so it runs on another thread while this one steps the frames that
        // produce the reply. The reply is used only after get() has returned, so the two threads
        // do not touch it at once.
        auto replyWork = std::async(std::launch::async, [&] { reply = client.receiveLine(); });
        stepFramesUntil(replyWork);
        return reply;
    }

    std::string evalDebug(const std::string& source) { return evalIn(host->getDebugGlobal(), source); }
    // The messages the debugger script received, escaped, joined by "|".
    std::string received() { return evalDebug("received.map(escape).join('|')"); }
};

TEST_F(DebugChannel, DebugGlobalHoldsTheDebuggerOverTheMainGlobalAndTheChannelNatives) {
    start();
    JSObject* debugGlobal = host->getDebugGlobal();
    ASSERT_NE(debugGlobal, nullptr);
    EXPECT_EQ(evalDebug("dbg.getDebuggees().length + ' ' + typeof dbg.getDebuggees()[0].executeInGlobal"),
              "1 function");
    // Each entry is the function's length followed by e, w or c for enumerable, writable and
    // configurable. So "log:0e" takes no declared arguments and can be listed, but not replaced or
    // redefined.
    EXPECT_EQ(evalDebug("['log', '_bufferWrite', '_enterNestedEventLoop', '_exitNestedEventLoop',"
                        " '_getEventLoopNestLevel'].map(name => {"
                        "  var d = Object.getOwnPropertyDescriptor(this, name);"
                        "  return name + ':' + d.value.length + (d.enumerable ? 'e' : '') +"
                        "         (d.writable ? 'w' : '') + (d.configurable ? 'c' : ''); }).join(' ')"),
              "log:0e _bufferWrite:1 _enterNestedEventLoop:0 _exitNestedEventLoop:0 _getEventLoopNestLevel:0");
    // Leaving with no loop running must change nothing: the level stays 0 and does not go
    // negative.
    EXPECT_EQ(evalDebug("_exitNestedEventLoop() + ' ' + _getEventLoopNestLevel()"), "0 0");

    // "executeScript" with a second string argument runs in the debug global.
    game.write("in-debugger.js", "var ranHere = typeof Debugger;");
    // The variable must be absent from the main global and present in the debug global, where
    // Debugger is a function.
    EXPECT_EQ(eval("require('in-debugger.js', 'debugger'); typeof ranHere"), "undefined");
    EXPECT_EQ(evalDebug("ranHere"), "function");

    host->startDebugServer(0);
    EXPECT_EQ(host->getDebugGlobal(), debugGlobal) << "a second start does nothing";
}

TEST_F(DebugChannel, ListensOnLoopbackOnly) {
    const uint16_t port = start();
    ASSERT_NE(port, 0);
    char portText[8];
    // The kernel's table writes ports as four hex digits, so 8080 would read ":1F90".
    std::snprintf(portText, sizeof(portText), ":%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::vector<std::string> listeners;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // State 0A means listening. The table's heading line has no such state and drops out here
        // too.
        if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == portText) {
            listeners.push_back(local);
        }
    }
    EXPECT_EQ(listeners, std::vector<std::string>{std::string("0100007F") + portText});
}

TEST_F(DebugChannel, EachClientIsConnectedBeforeItsBytesAndTheNextWaitsForTheFirst) {
    const uint16_t port = start();
    DebugClient first(port);
    ASSERT_TRUE(waitForQueue(1));
    // The second connection waits in the listener's backlog. Its bytes were sent first, yet they
    // stay out of the queue while the first client is served.
    DebugClient second(port);
    second.send("from second");
    first.send("from first");
    ASSERT_TRUE(waitForQueue(2));
    frame();
    EXPECT_EQ(received(), "connected|from%20first");

    first.close();
    // The frame above emptied the queue, so these two are the second client's "connected" and its
    // text.
    ASSERT_TRUE(waitForQueue(2));
    frame();
    EXPECT_EQ(received(), "connected|from%20first|connected|from%20second");
}

TEST_F(DebugChannel, InputArrivesOnTheSchedulerAScriptSwappedIn) {
    const uint16_t port = start();
    auto* swapped = new cocos2d::Scheduler();
    cocos2d::Director::getInstance()->setScheduler(swapped);
    // The director retains the scheduler it is given, so the reference from new is given up here.
    swapped->release();
    auto client = connectedClient(port);
    ASSERT_TRUE(sendQueued(*client, "after the swap"));
    // Steps the new scheduler only; a delivery still bound to the one from the start would never
    // run.
    frame();
    EXPECT_EQ(received(), "connected|after%20the%20swap");
}

TEST_F(DebugChannel, EachReceiveIsOneMessageCutAtItsFirstZeroByteAndBytesAreNotDecoded) {
    DebugClient client(start());
    ASSERT_TRUE(waitForQueue(1));
    // Each send waits for the one before to be queued, so each is one receive.
    const std::vector<std::string> chunks = {
        "abcd", "ab", "cd", std::string("ab\0de", 5), "\xE9", std::string("\0xyz", 4), "end"};
    for (const std::string& chunk : chunks) {
        // No frame runs inside the loop, so the queue only grows: it holds 1 with "connected",
        // then 2 after "abcd".
        const size_t before = server().queuedInputCount();
        client.send(chunk);
        if (chunk[0] == '\0') {
            // No message will come to wait for, so a fixed pause has to do. It also keeps this
            // chunk from being received together with the next one.
            std::this_thread::sleep_for(200ms);
            EXPECT_EQ(server().queuedInputCount(), before) << "a chunk that begins with a zero byte is no message";
        } else {
            ASSERT_TRUE(waitForQueue(before + 1));
        }
    }
    frame();
    EXPECT_EQ(received(), "connected|abcd|ab|cd|ab|%E9|end");
    // Item 5 is the byte E9, which must arrive as the single character 233 although it is not
    // valid UTF-8 on its own.
    EXPECT_EQ(evalDebug("received[5].length + ' ' + received[5].charCodeAt(0)"), "1 233");
}

TEST_F(DebugChannel, BufferWriteSendsTheUtf8OfOneStringAtOnceAndNothingElse) {
    const uint16_t port = start();
    // With no client there is nobody to send to, and the text must not turn up later either: the
    // first bytes read below are those of the accented letter.
    evalDebug("_bufferWrite('before any client')");
    DebugClient client(port);
    ASSERT_TRUE(waitForQueue(1));
    EXPECT_EQ(evalDebug("_bufferWrite(); _bufferWrite('two', 'arguments'); _bufferWrite(5);"
                        " _bufferWrite('\\u00e9'); _bufferWrite('a\\u0000b')"),
              "undefined");
    // The literal is split because the hex escape would otherwise take the letter a as another
    // digit. Three bytes are all that may come: two for the accented letter and one for the a,
    // since the string is cut at its zero character.
    EXPECT_EQ(client.receive(3), "\xC3\xA9"
                                 "a");
    EXPECT_EQ(client.receiveFor(200ms), "");
}

TEST_F(DebugChannel, NestedLoopDeliversInputUntilTheScriptLeavesIt) {
    auto client = connectedClient(start());
    ASSERT_TRUE(sendQueued(*client, "nest"));
    std::vector<std::string> replies;
    // The frame that delivers "nest" does not return until "resume" arrives, so the client must
    // talk from another thread.
    auto clientWork = std::async(std::launch::async, [&] {
        replies.push_back(client->receiveLine());
        client->send("level");
        replies.push_back(client->receiveLine());
        client->send("resume");
        replies.push_back(client->receiveLine());
    });
    stepFramesUntil(clientWork);
    // The level is 1 inside the loop and back at 0 once the script has left it.
    EXPECT_EQ(replies, (std::vector<std::string>{"nested", "level 1", "left 0"}));
    EXPECT_EQ(evalDebug("_getEventLoopNestLevel()"), "0");
}

TEST_F(DebugChannel, DebuggerStatementHoldsTheMainThreadWhileTheClientEvaluatesInTheFrame) {
    game.write("main.js", "var a = 20, b = 22;\ndebugger;\nvar after = a + b;\n");
    auto client = connectedClient(start());
    // Counted on the main thread and read on the client's, hence atomic.
    std::atomic<int> frames{0};
    scheduler()->schedulePerFrame(
        [&](float) {
            // The script runs inside the second frame, so its debugger statement stops the main
            // thread in the middle of that frame.
            if (++frames == 2) host->runScriptFile("main.js");
        },
        &frames, 0, false);
    std::vector<std::string> replies;
    int framesAtPause = -1, framesAtResume = -1;
    auto clientWork = std::async(std::launch::async, [&] {
        replies.push_back(client->receiveLine());
        // Read after the pause is reported and again before resuming. Equal values show that no
        // frame ran between them.
        framesAtPause = frames;
        for (const char* text : {"eval a + b", "bind a + extra", "global typeof cc", "eval undefinedName"}) {
            client->send(text);
            replies.push_back(client->receiveLine());
        }
        framesAtResume = frames;
        client->send("resume");
    });
    stepFramesUntil(clientWork);
    // The callback refers to the local counter, so it must be gone before the test ends; the
    // counter's address is the key it was scheduled under.
    scheduler()->unscheduleUpdate(&frames);

    EXPECT_EQ(replies, (std::vector<std::string>{"paused debugger 2", "return 42", "return 120", "return object",
                                                 "throw ReferenceError: undefinedName is not defined"}));
    EXPECT_EQ(framesAtPause, 2);
    EXPECT_EQ(framesAtResume, 2) << "no frame runs while the debugger holds the main thread";
    // The statement after the pause has run, so the script went on to its end: 20 + 22.
    EXPECT_EQ(eval("after"), "42");
}

TEST_F(DebugChannel, BreakpointInARequiredScriptPausesItsFunction) {
    game.write("main.js", "require('lib.js');\n");
    game.write("lib.js", "function add(a, b) {\n    var sum = a + b;\n    return sum;\n}\n");
    auto client = connectedClient(start());
    ASSERT_TRUE(host->runScriptFile("main.js"));
    EXPECT_EQ(command(*client, "break lib.js 3"), "breakpoints 1");

    std::vector<std::string> replies;
    auto clientWork = std::async(std::launch::async, [&] {
        replies.push_back(client->receiveLine());
        client->send("eval sum");
        replies.push_back(client->receiveLine());
        client->send("resume");
    });
    // This call stops at the breakpoint and holds the main thread until the client resumes it. The
    // client's thread is therefore started first, and no frames are stepped.
    EXPECT_EQ(eval("add(1, 2)"), "3");
    clientWork.get();
    EXPECT_EQ(replies, (std::vector<std::string>{"paused breakpoint 3", "return 3"}));
}

TEST_F(DebugChannel, AThrowingProcessInputIsReportedAndTheNextMessageStillArrives) {
    auto client = connectedClient(start());
    ASSERT_TRUE(sendQueued(*client, "throw"));
    testing::internal::CaptureStdout();
    frame();
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("refused by the debugger"));
    // The error must end only its own delivery: the next message is answered, outside any nested
    // loop.
    EXPECT_EQ(command(*client, "level"), "level 0");
}

// A way for the debugger script to fail at the start, with the text the output must then contain.
struct StartFailure {
    const char* name;
    const char* script; // null: no debugger script at all
    const char* report;
};

class DebugChannelStart : public DebugChannel, public testing::WithParamInterface<StartFailure> {};

TEST_P(DebugChannelStart, AFailingDebuggerScriptLeavesTheChannelRunning) {
    const StartFailure& failure = GetParam();
    if (failure.script) {
        game.write("script/jsb_debugger.js", failure.script);
    } else {
        std::filesystem::remove(game.pathOf("script/jsb_debugger.js"));
    }
    // Capturing begins before the start because the failure is reported while the channel starts.
    testing::internal::CaptureStdout();
    const uint16_t port = start();
    const std::string startOutput = testing::internal::GetCapturedStdout();
    EXPECT_THAT(startOutput, HasSubstr(failure.report));
    ASSERT_NE(port, 0);
    EXPECT_NE(host->getDebugGlobal(), nullptr);

    DebugClient client(port);
    ASSERT_TRUE(waitForQueue(1));
    testing::internal::CaptureStdout();
    frame();
    const std::string frameOutput = testing::internal::GetCapturedStdout();
    // The client's "connected" has left the queue although no working script could take it, so a
    // failed start does not let messages pile up.
    EXPECT_EQ(server().queuedInputCount(), 0u) << "the per-frame delivery runs";
    if (!failure.script) {
        // Both outputs are searched, since the delivery in the frame could report an error as
        // well.
        EXPECT_THAT(startOutput + frameOutput, Not(HasSubstr("JS:"))) << "a missing script is no script error";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DebugChannelStart,
    testing::Values(StartFailure{"Missing", nullptr,
                                 "ScriptingCore: the debugger channel has no script (script/jsb_debugger.js is missing)"},
                    StartFailure{"PrepareThrows", "function _prepareDebugger() { throw new Error('no debuggee'); }",
                                 "no debuggee"}),
    [](const testing::TestParamInfo<StartFailure>& info) { return info.param.name; });

TEST_F(DebugChannel, AfterARebootTheChannelStartsAgainOnTheNewRuntime) {
    const uint16_t port = start();
    // Stays open across the reboot, so the later checks also show that an old client does not keep
    // a new one out.
    DebugClient old(port);
    ASSERT_TRUE(waitForQueue(1));

    host->rebootHost();
    EXPECT_EQ(host->getDebugGlobal(), nullptr);
    // Messages for the old runtime are dropped with it; the "connected" of the old client must not
    // reach the new script.
    EXPECT_EQ(server().queuedInputCount(), 0u);
    host->startHost();
    EXPECT_EQ(start(), port) << "the server thread stays";
    DebugClient client(port);
    ASSERT_TRUE(waitForQueue(1));
    frame();
    // One "connected" only, that of the new client.
    EXPECT_EQ(received(), "connected");
    EXPECT_EQ(command(client, "level"), "level 0");
}

TEST_F(DebugChannel, AnUnresolvablePortIsLoggedAndLeavesNoListener) {
    // The server thread survives from test to test and would keep its port, so it is stopped to
    // make the next start open a new one.
    server().stop();
    // Ports end at 65535. The first value is a little above that, the second is the largest a
    // uint32_t can hold.
    for (uint32_t port : {70000u, 4294967295u}) {
        testing::internal::CaptureStdout();
        host->startDebugServer(port);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // Waits for the server thread to end before the captured output is read, so that its
        // message is in it.
        while (server().isRunning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_THAT(testing::internal::GetCapturedStdout(),
                    HasSubstr("JS: getaddrinfo error : Servname not supported for ai_socktype\n"))
            << port;
        EXPECT_FALSE(server().isRunning());
        EXPECT_EQ(server().boundPort(), 0);
        EXPECT_NE(host->getDebugGlobal(), nullptr);
        // A second start on the same runtime does nothing, so the next port needs a new one.
        host->startHost();
    }
}

// A port another socket holds: the channel says why it does not listen.
TEST_F(DebugChannel, APortInUseIsLoggedWithItsCause) {
    server().stop();
    platform::TcpListener holder;
    std::string resolveError;
    // The holder takes a port the system chooses and keeps it until the test ends, which makes the
    // conflict certain without a fixed number.
    ASSERT_EQ(holder.open(0, resolveError), platform::TcpListener::OpenResult::Listening);
    testing::internal::CaptureStdout();
    host->startDebugServer(holder.port());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server().isRunning() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr("the debugger cannot listen on port " + std::to_string(holder.port()) +
                          ": Address already in use"));
    EXPECT_FALSE(server().isRunning());
    host->startHost();
}

TEST_F(DebugChannel, AFloodOfRandomBytesIsQueuedWithinItsBoundAndTheChannelGoesOn) {
    const uint16_t port = start();
    auto flooder = std::make_unique<DebugClient>(port);
    ASSERT_TRUE(waitForQueue(1));
    std::string noise(4 << 20, '\0');
    // A fixed seed makes the 4 MiB of noise the same in each run.
    std::mt19937 random(7);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random()); });
    // The send can block once the server stops reading, so it must not run on the main thread,
    // which has to step the frames.
    auto clientWork = std::async(std::launch::async, [&] { flooder->send(noise); });
    // Nothing is delivered for a while: the queue fills up to its bound.
    ASSERT_TRUE(waitForQueue(DebugServer::maxQueuedMessages));
    std::this_thread::sleep_for(200ms);
    // The pause gives the server time to go past its limit if it were to; one message beyond the
    // bound is accepted.
    EXPECT_LE(server().queuedInputCount(), DebugServer::maxQueuedMessages + 1);
    // The frames empty the queue, which lets the server read on and the flooder finish its send.
    stepFramesUntil(clientWork);
    // Clients are served one after another, so the flooder must be gone before the next one gets
    // its turn.
    flooder.reset();

    EXPECT_EQ(commandFromNewClient(port, "level"), "level 0");
}

TEST_F(DebugChannel, ClientsThatConnectAndDropDoNotStopTheServer) {
    const uint16_t port = start();
    // Each waits to be served, or the backlog of one would hold the next
    // connect back for a second.
    for (size_t i = 0; i < 40; ++i) {
        DebugClient dropped(port);
        // No frame runs, so one "connected" for each client stays queued and the count rises to
        // 40.
        ASSERT_TRUE(waitForQueue(i + 1));
        // Odd rounds call reset() first, while even rounds leave the ending to the destructor, so
        // two ways of dropping are mixed.
        if (i % 2) dropped.reset();
    }
    // The "connected" messages still queued are delivered first, which is why this helper steps
    // frames until a reply comes.
    EXPECT_EQ(commandFromNewClient(port, "level"), "level 0");
    EXPECT_TRUE(server().isRunning());
}

TEST_F(DebugChannel, AClientThatTakesNoRepliesIsDroppedInsteadOfHoldingTheMainThread) {
    server().setSendTimeout(200ms);
    const uint16_t port = start();
    auto stalled = connectedClient(port);
    constexpr size_t replySize = 32 << 20; // far more than the socket buffers hold
    const auto before = std::chrono::steady_clock::now();
    // The write runs on the main thread while the client reads nothing, so it can end only through
    // the 200 ms send timeout.
    evalDebug("_bufferWrite('x'.repeat(" + std::to_string(replySize) + "))");
    // Held, the main thread would wait for the client for ever; the bound only
    // has to leave room for building the reply on a slow, busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 30s);
    // The client still gets what was already on its way, but never the full 32 MiB.
    EXPECT_LT(stalled->receive(replySize, 3s).size(), replySize) << "the rest of the reply is dropped";
    stalled.reset();
    // Dropping one client must leave the server able to serve the next.
    EXPECT_EQ(commandFromNewClient(port, "level"), "level 0");
}

TEST_F(DebugChannel, AClientThatClosesDuringANestedLoopLeavesItToTheNextClient) {
    const uint16_t port = start();
    auto first = connectedClient(port);
    ASSERT_TRUE(sendQueued(*first, "nest"));
    std::vector<std::string> replies;
    // The nested loop holds the main thread inside a frame, so closing the first client and
    // connecting the second both happen on this thread.
    auto clientWork = std::async(std::launch::async, [&] {
        replies.push_back(first->receiveLine());
        first->close();
        DebugClient second(port);
        second.send("resume");
        // The loop was entered for the first client, but the reply on leaving it goes to the
        // client connected now.
        replies.push_back(second.receiveLine());
    });
    stepFramesUntil(clientWork);
    EXPECT_EQ(replies, (std::vector<std::string>{"nested", "left 0"}));
    // The second client's "connected" and "resume" are delivered inside the loop that the first
    // one opened.
    EXPECT_EQ(received(), "connected|nest|connected|resume");
}

} // namespace
