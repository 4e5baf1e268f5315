#include "LoopbackPeer.h"
#include "MacAddress.h"
#include "ScriptHostFixture.h"
#include "UserName.h"
#include "XJnet.h"
#include "app/Director.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace {

using Bytes = LoopbackPeer::Bytes;
using std::chrono::milliseconds;

// Helpers every script of these tests uses.
constexpr char scriptHelpers[] = R"(
    var text = function (buffer) { return String.fromCharCode.apply(null, new Uint8Array(buffer)); };
    var net = new XJnet();
    var seen = [];
    var record = function (name) { return function (buffer) { seen.push(name + ':' + text(buffer)); }; };
)";

class XJnetScript : public ScriptHostFixture {
protected:
    void SetUp() override {
        // The registration list belongs to the ScriptingCore singleton while SetUp runs for each
        // test, so the search keeps the class from being registered again by the second test
        // onwards.
        const auto& list = ScriptingCore::getInstance()->getRegistrationList();
        if (std::find(list.begin(), list.end(), XJnet_registerAll) == list.end()) {
            ScriptingCore::getInstance()->addRegisterFunction(XJnet_registerAll);
        }
        ScriptHostFixture::SetUp();
        // These helpers construct an XJnet, so they can run only after the registration above and
        // the base SetUp.
        eval(scriptHelpers);
    }

    // Leaves both connections closed, with their close events queued before
    // the next test's new script environment drops them.
    void TearDown() override {
        // Counted before the closes are queued: with 1 event left over from the test, the wait is
        // for 3. No frames run meanwhile, so delivery cannot lower the count.
        const size_t before = core().queuedEventCount();
        core().queueClose(dispatchConnectionId);
        core().queueClose(roomConnectionId);
        waitFor([&] { return core().queuedEventCount() >= before + 2; });
        ScriptHostFixture::TearDown();
    }

    static XJnetCore& core() { return XJnet::getInstance()->core(); }

    // One scheduler step of a sixtieth of a second, which delivers a single queued event even when
    // more are waiting.
    static void runFrame() { cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60); }

    // Waits (running frames when asked) until the condition holds.
    static bool waitFor(const std::function<bool()>& done, bool runFrames = false) {
        // The limit is five seconds on the steady clock. The condition is tested first, so one
        // that already holds returns true without running a frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (runFrames) runFrame();
            std::this_thread::sleep_for(milliseconds(1));
        }
        return true;
    }

    // The source becomes the body of a try block, so it may hold several statements. Returns the
    // message of what it threw, or 'no exception' when it ran to its end.
    std::string thrownMessage(const std::string& source) {
        return eval("(function () { try { " + source + "; return 'no exception'; } catch (e) { return '' + e.message; } })()");
    }

    // Opens the room connection to the peer and waits until its open event
    // has been delivered.
    void openRoom() {
        // The callbacks go in before the open, because an event queued before its callback was set
        // would not reach it.
        eval("net.on_open_room = record('open'); net.on_close_room = record('close');");
        eval("net.open_room('127.0.0.1', " + std::to_string(peer.port()) + ")");
        ASSERT_TRUE(peer.accept());
        // Searches for the entry instead of comparing the whole array, since an open can report a
        // close ahead of its own event. Clearing seen afterwards lets tests compare it exactly.
        ASSERT_TRUE(waitFor([&] { return eval("seen.indexOf('open:ok') >= 0") == "true"; }, true));
        eval("seen = []");
    }

    // As a fixture member it is new for each test and still exists while TearDown closes the
    // connections.
    LoopbackPeer peer;
};

TEST_F(XJnetScript, StatusesAndMachineTextsBeforeAnyConnection) {
    // The typeof is needed because join would make the number 1 and the string '1' look alike.
    EXPECT_EQ(eval("[typeof net.get_room_Status(), net.get_room_Status(), net.get_dispatch_Status()].join()"),
              "string,1,1");
    EXPECT_EQ(eval("typeof net.get_ip_fromroomsocket()"), "string");
    // Has to come before the getter call below: the property is empty until
    // get_network_card_mac_address has run, and holds the same text from then on.
    EXPECT_EQ(eval("net.network_card_mac_address"), "");
    EXPECT_EQ(eval("net.get_network_card_mac_address()"), platform::machineMacAddressText());
    EXPECT_EQ(eval("net.network_card_mac_address === net.get_network_card_mac_address()"), "true");
    EXPECT_EQ(eval("net.get_pc_username()"), platform::currentUserName());
    // Counts the enumerable names on the prototype, so adding or removing a script method or
    // property changes this number.
    EXPECT_EQ(eval("Object.keys(XJnet.prototype).length"), "21");
}

// Covers missing arguments, a wrong this object for methods and accessors, and data over the
// 8188-byte limit, with 8189 as the first refused size. The last case shows that surplus
// arguments, and a send without any, raise nothing.
TEST_F(XJnetScript, ReportsItsMessagesAsWritten) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"net.open_room('127.0.0.1')", "invalid call open_room: XJnet::open_room"},
        {"net.open_dispatch()", "invalid call open_dispatch: XJnet::open_dispatch"},
        {"XJnet.prototype.get_room_Status()", "Invalid object call for function get_room_Status"},
        {"net.send_dispatch.call({}, 'x')", "Invalid object call for function send_dispatch"},
        {"Object.getOwnPropertyDescriptor(XJnet.prototype, 'on_data_room').get.call({})",
         "Invalid getter call for property on_data_room"},
        {"Object.getOwnPropertyDescriptor(XJnet.prototype, 'on_open_dispach').set.call(5, function () {})",
         "Invalid setter call for property on_open_dispach"},
        {"XJnet.prototype.network_card_mac_address", "Invalid getter call for property network_card_mac_address"},
        {"net.send_room(new ArrayBuffer(8189))", "XJnet::send_room: 8189 bytes of data do not fit one frame (at most 8188)"},
        {"net.set_room_keeplive('x'.repeat(9000))",
         "XJnet::set_room_keeplive: 9000 bytes of data do not fit one frame (at most 8188)"},
        {"net.send_room(); net.close_room(1, 2, 3); net.get_room_Status(7)", "no exception"},
    };
    for (const auto& c : cases) EXPECT_EQ(thrownMessage(c.source), c.message) << c.source;
}

// A value that carries no bytes is refused with an error a catch clause sees.
TEST_F(XJnetScript, SendingAValueWithoutBytesIsRefusedWithAnError) {
    // An explicit undefined is refused here, although a call with no argument at all passes
    // without an exception in the test above.
    for (const char* value : {"5", "true", "null", "undefined", "({})", "[1, 2]"}) {
        EXPECT_EQ(thrownMessage(std::string("net.send_room(") + value + ")"),
                  "invalid call send_room: XJnet::send_room takes a string, an ArrayBuffer or a typed array")
            << value;
    }
}

TEST_F(XJnetScript, CallbackPropertiesKeepOnNullEmptyOnUndefinedAndAreShared) {
    // Two script objects share one set of callbacks, so each can read what the other assigned.
    // Each clearing step starts with a function in place; otherwise the null read back would prove
    // nothing.
    eval("var f = function () {}; var g = function () {}; var other = new XJnet();");
    EXPECT_EQ(eval("net.on_data_room"), "null");
    EXPECT_EQ(eval("net.on_data_room = f; other.on_data_room === f"), "true");
    EXPECT_EQ(eval("net.on_data_room = null; net.on_data_room === f"), "true");
    EXPECT_EQ(eval("other.on_data_room = g; net.on_data_room === g"), "true");
    EXPECT_EQ(eval("net.on_data_room = undefined; net.on_data_room"), "null");
    EXPECT_EQ(eval("net.on_data_room = f; net.on_data_room = 5; net.on_data_room"), "null");
    EXPECT_EQ(eval("[net.get_room_Status(), other.get_room_Status()].join()"), "1,1");
}

TEST_F(XJnetScript, OpensAndDeliversOneEventPerFrameInOrder) {
    openRoom();
    EXPECT_EQ(eval("[net.get_room_Status(), net.get_ip_fromroomsocket()].join()"), "3,127.0.0.1");
    eval("net.on_data_room = function (b) { seen.push((b instanceof ArrayBuffer) + ':' + b.byteLength + ':' + text(b)); };");

    // Three frames in two sends: the empty frame and "three" travel together, so events must
    // follow frame borders and not the pieces in which bytes arrive.
    peer.send(wireFrame(std::string("one")));
    peer.send(wireFrame(std::string()) + wireFrame(std::string("three")));
    // Waits without running frames, so all three events are queued before the first delivery and
    // each runFrame below can be seen to take exactly one.
    ASSERT_TRUE(waitFor([&] { return core().queuedEventCount() == 3; }));
    runFrame();
    EXPECT_EQ(eval("seen.join('|')"), "true:3:one");
    runFrame();
    EXPECT_EQ(eval("seen.join('|')"), "true:3:one|true:0:");
    runFrame();
    EXPECT_EQ(eval("seen.join('|')"), "true:3:one|true:0:|true:5:three");
}

TEST_F(XJnetScript, SendsStringsUpToTheirFirstZeroBufferAndViews) {
    openRoom();
    eval(R"(
        net.send_room('ab\0cd');
        net.send_room('');
        net.send_room('\u00e9');
        net.send_room(new Uint8Array([1, 2, 3]).buffer);
        net.send_room(new Uint8Array([9, 8, 7, 6, 5]).subarray(1, 3));
        net.send_room(new DataView(new Uint8Array([4, 5, 6, 7]).buffer, 2, 2));
        net.send_dispatch('not connected');
    )");
    const Bytes expected = wireFrame(std::string("ab")) + wireFrame(std::string()) + wireFrame(std::string("\xC3\xA9")) +
                           wireFrame(Bytes{1, 2, 3}) + wireFrame(Bytes{8, 7}) + wireFrame(Bytes{6, 7});
    EXPECT_EQ(peer.receive(expected.size()), expected);
}

TEST_F(XJnetScript, ReplacedCallbacksMissTheirEventsAndThrowingOnesDoNotStopDelivery) {
    openRoom();
    eval("net.on_data_room = record('first');");
    peer.send(wireFrame(std::string("a")) + wireFrame(std::string("b")));
    // Both events must be queued while 'first' is still the callback. After the replacement they
    // are dropped, neither going to the old function nor to the new one.
    ASSERT_TRUE(waitFor([&] { return core().queuedEventCount() == 2; }));
    eval("net.on_data_room = function (b) { seen.push('second:' + text(b)); throw new Error('callback fails'); };");
    runFrame();
    runFrame();
    EXPECT_EQ(eval("seen.length"), "0");

    // These are queued under the second callback, which throws after recording. Seeing 'd' after
    // 'c' shows the exception did not stop later events.
    peer.send(wireFrame(std::string("c")) + wireFrame(std::string("d")));
    ASSERT_TRUE(waitFor([&] { return eval("seen.length") == "2"; }, true));
    EXPECT_EQ(eval("seen.join()"), "second:c,second:d");
}

// A new script environment keeps the connections but none of the old
// scripts' callbacks or the events queued for them.
TEST_F(XJnetScript, RestartKeepsTheConnectionAndDropsOldCallbacksAndEvents) {
    openRoom();
    eval("net.on_data_room = record('old');");
    peer.send(wireFrame(std::string("queued")));
    ASSERT_TRUE(waitFor([&] { return core().queuedEventCount() == 1; }));

    // Starting the host again empties the event queue at once, with no frame run in between.
    host->startHost();
    EXPECT_EQ(core().queuedEventCount(), 0u);
    // The new environment has none of the old globals, so net, seen and record must be made again.
    eval(scriptHelpers);
    // Joining turns null into empty text, so ",,3" means two empty callbacks and a connection that
    // is still open.
    EXPECT_EQ(eval("[net.on_data_room, net.on_open_room, net.get_room_Status()].join()"), ",,3");

    eval("net.on_data_room = record('new');");
    peer.send(wireFrame(std::string("fresh")));
    ASSERT_TRUE(waitFor([&] { return eval("seen.length") == "1"; }, true));
    EXPECT_EQ(eval("seen.join()"), "new:fresh");
}

TEST_F(XJnetScript, ClosingDeliversTheCloseEvent) {
    openRoom();
    eval("net.close_room()");
    ASSERT_TRUE(waitFor([&] { return eval("seen.join()") == "close:ok"; }, true));
    EXPECT_EQ(eval("net.get_room_Status()"), "1");
}

// A script that sends, closes and opens again in one call: the frames reach
// the session they were sent in, the close follows them, and the new
// session hears nothing of them.
TEST_F(XJnetScript, FramesSentBeforeACloseGoOutFirstAndNeverReachTheNextSession) {
    openRoom();
    // All of it runs in a single script call, so the frames, the close and the open are queued
    // together.
    eval("for (var i = 0; i < 100; ++i) net.send_room('frame ' + i);"
         "net.send_room('bye'); net.close_room(); net.open_room('127.0.0.1', " + std::to_string(peer.port()) + ");");
    Bytes expected;
    for (int i = 0; i < 100; ++i) expected = expected + wireFrame("frame " + std::to_string(i));
    expected = expected + wireFrame(std::string("bye"));
    // Asks for one byte more than expected, so a stray byte after 'bye' would make the comparison
    // fail.
    EXPECT_EQ(peer.receive(expected.size() + 1, std::chrono::seconds(10)), expected);
    ASSERT_TRUE(peer.accept());
    // The first close comes from close_room; open_room then reports a close of its own before the
    // open.
    ASSERT_TRUE(waitFor([&] { return eval("seen.join()") == "close:ok,close:ok,open:ok"; }, true));
    EXPECT_TRUE(peer.receive(1, milliseconds(100)).empty());
}

} // namespace
