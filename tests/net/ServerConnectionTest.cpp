/*
 * Tests one client connection at a time against a loopback server: opening, name lookup, cutting
 * and sending frames, closing, and the keep-alive frame. Each test queues commands or frames on
 * the core, runs passes, then compares the events that came out and the bytes that reached the
 * peer. The order of events matters as much as their presence, since a connect reports a close of
 * its own before it reports success. The keep-alive tests set the clock `now` by hand, so that
 * waits of many seconds take no real time.
 */
#include "CoreHarness.h"

namespace {

using Slots = std::vector<CallbackSlot>;
using Bytes = LoopbackPeer::Bytes;
using std::chrono::milliseconds;

// The length comes from the string, so no terminator is sent; the result is that of queueFrame(),
// false when the frame is refused.
bool queueText(NetConnection& connection, const std::string& text) {
    return connection.queueFrame(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

class ServerConnection : public CoreHarness {};

TEST_F(ServerConnection, ConnectQueuesTheCloseOfItsResetThenTheOpenEvent) {
    core.queueConnect(roomConnectionId, "127.0.0.1", peer.port());
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::OpenRoom); }));
    // The first event comes from the reset that a connect begins with, even on a connection that
    // was never open.
    EXPECT_EQ(slots(), (Slots{CallbackSlot::CloseRoom, CallbackSlot::OpenRoom}));
    for (const NetEvent& event : events) EXPECT_EQ(event.data, bytesOf("ok"));
    EXPECT_EQ(room().state(), ConnectionState::Connected);
    EXPECT_EQ(room().addressText(), "127.0.0.1");
    EXPECT_EQ(dispatch().state(), ConnectionState::Closed);
}

// The socket is ready when a connect is refused too: that must never pass
// for an open connection.
TEST_F(ServerConnection, RefusedConnectGivesTwoCloseEventsAndNoOpen) {
    core.queueConnect(dispatchConnectionId, "127.0.0.1", LoopbackPeer::closedPort());
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::CloseDispatch, 2); }));
    // The first close belongs to the reset, the second to the refusal. The extra passes give a
    // wrong late open event time to show up.
    runPasses(5);
    EXPECT_EQ(slots(), (Slots{CallbackSlot::CloseDispatch, CallbackSlot::CloseDispatch}));
    EXPECT_EQ(dispatch().state(), ConnectionState::Closed);
    EXPECT_EQ(dispatch().addressText(), "127.0.0.1");
}

// Only a well-formed name reaches the lookup: numbers that are not dotted
// quads, oversized labels and stray characters are refused before it.
TEST_F(ServerConnection, HostsThatDoNotResolveCloseTwice) {
    // "127.1" and "0x7f000001" are forms that older address parsers take for 127.0.0.1. The last
    // entry has 11 characters, with a zero byte after the ninth: code that stopped at that byte
    // would see a valid address and connect.
    const std::vector<std::string> hosts = {"no.such.host.invalid", std::string(300, 'a'), "", "2147483648", "127.1",
                                            "0x7f000001", "a..b", "bad host", std::string("127.0.0.1\0x", 11)};
    for (const std::string& host : hosts) {
        // Cleared for each host, so that the two closes counted below belong to this one.
        events.clear();
        core.queueConnect(roomConnectionId, host, 80);
        ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::CloseRoom, 2); })) << host;
        runPasses(2);
        EXPECT_EQ(slots(), (Slots{CallbackSlot::CloseRoom, CallbackSlot::CloseRoom})) << host;
        EXPECT_EQ(room().state(), ConnectionState::Closed);
    }
    // The list gathers over the whole loop, so one name in it means that the other eight hosts
    // never reached the lookup.
    EXPECT_EQ(askedNames, std::vector<std::string>{"no.such.host.invalid"});
}

TEST_F(ServerConnection, NamesResolveThroughTheInstalledLookup) {
    knownHosts["server.test."] = "127.0.0.1";
    core.queueConnect(roomConnectionId, "server.test.", peer.port());
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::OpenRoom); }));
    // The address text is the resolved address, not the name that was asked for.
    EXPECT_EQ(room().addressText(), "127.0.0.1");
    EXPECT_TRUE(peer.accept());
}

TEST_F(ServerConnection, CutsFramesSplitInsideTheLengthFieldAndPackedInOneWrite) {
    connectRoom();
    // Nine bytes: four of length, then five of text. The first write carries half of the length,
    // the second the other half and the "h", the third "ello"; no event may come before the third.
    const Bytes first = wireFrame(std::string("hello"));
    peer.send({first[0], first[1]});
    runPasses(3);
    peer.send({first[2], first[3], first[4]});
    runPasses(3);
    EXPECT_TRUE(events.empty());
    peer.send(Bytes(first.begin() + 5, first.end()));

    std::vector<Bytes> expected = {bytesOf("hello")};
    Bytes burst;
    for (int i = 0; i < 100; ++i) {
        // Every third payload is empty and the others grow up to 686 bytes (98 * 7), so empty
        // frames have to give events of their own between full ones. The fill byte i shows a frame
        // out of its place.
        expected.emplace_back(i % 3 == 0 ? 0 : i * 7, uint8_t(i));
        burst = burst + wireFrame(expected.back());
    }
    peer.send(burst);
    ASSERT_TRUE(runUntil([&] { return payloadsOf(CallbackSlot::DataRoom).size() == expected.size(); }));
    EXPECT_EQ(payloadsOf(CallbackSlot::DataRoom), expected);
}

TEST_F(ServerConnection, DispatchAssemblesAFrameLargerThanOneRead) {
    core.queueConnect(dispatchConnectionId, "127.0.0.1", peer.port());
    ASSERT_TRUE(runUntil([&] { return dispatch().state() == ConnectionState::Connected; }));
    ASSERT_TRUE(peer.accept());
    Bytes large(300000);
    // As 31 is odd, the values repeat only every 256 bytes, so pieces joined in the wrong place
    // show up in the comparison.
    for (size_t i = 0; i < large.size(); ++i) large[i] = uint8_t(i * 31);
    // The second frame follows at once, so whatever is read past the end of the large one has to
    // be kept as the start of the next.
    peer.send(wireFrame(large) + wireFrame(std::string("next")));
    ASSERT_TRUE(runUntil([&] { return payloadsOf(CallbackSlot::DataDispatch).size() == 2; }));
    EXPECT_EQ(payloadsOf(CallbackSlot::DataDispatch), (std::vector<Bytes>{large, bytesOf("next")}));
}

TEST_F(ServerConnection, SendsFramesUpToTheOutputWindowAndRefusesLargerOnes) {
    connectRoom();
    const Bytes largest(NetPacket::maxPayloadBytes, 0xAB);
    const Bytes tooLarge(NetPacket::maxPayloadBytes + 1, 0xCD);
    EXPECT_TRUE(queueText(room(), "abc"));
    // An empty frame is allowed, with a null pointer too, and goes out as four zero bytes of
    // length.
    EXPECT_TRUE(room().queueFrame(nullptr, 0));
    EXPECT_TRUE(room().queueFrame(largest.data(), largest.size()));
    // One byte over the limit is refused when it is queued, for frames and keep-alive alike. The
    // connection stays open and nothing of the refused bytes is sent, which the wait after the
    // expected bytes checks.
    EXPECT_FALSE(room().queueFrame(tooLarge.data(), tooLarge.size()));
    EXPECT_FALSE(room().setKeepAlive(tooLarge.data(), tooLarge.size()));
    runPasses(10);

    const Bytes expected = wireFrame(std::string("abc")) + wireFrame(Bytes{}) + wireFrame(largest);
    EXPECT_EQ(peer.receive(expected.size()), expected);
    EXPECT_TRUE(peer.receiveFor(milliseconds(50)).empty());
    EXPECT_EQ(room().state(), ConnectionState::Connected);
    EXPECT_TRUE(events.empty());
}

TEST_F(ServerConnection, PeerClosingMidFrameClosesAndTheNextConnectionStartsClean) {
    connectRoom();
    const Bytes frame = wireFrame(std::string("partial frame"));
    // Seven bytes are the length and "par". The unfinished frame gives no data event, and its
    // bytes must not be put before "whole" on the next connection.
    peer.send(Bytes(frame.begin(), frame.begin() + 7));
    peer.closeClient();
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::CloseRoom); }));
    EXPECT_EQ(slots(), Slots{CallbackSlot::CloseRoom});
    EXPECT_EQ(room().state(), ConnectionState::Closed);

    connectRoom();
    peer.send(wireFrame(std::string("whole")));
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::DataRoom); }));
    EXPECT_EQ(payloadsOf(CallbackSlot::DataRoom), std::vector<Bytes>{bytesOf("whole")});
}

TEST_F(ServerConnection, AnnouncedLengthAboveTheLimitClosesTheConnection) {
    connectRoom();
    // The length reads as 0x7FFFFFFF, lowest byte first. The good frame in the same write is still
    // delivered, and the close comes after it.
    peer.send(wireFrame(std::string("fine")) + Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::CloseRoom); }));
    EXPECT_EQ(slots(), (Slots{CallbackSlot::DataRoom, CallbackSlot::CloseRoom}));
    EXPECT_EQ(room().state(), ConnectionState::Closed);
}

TEST_F(ServerConnection, ReconnectsAfterACloseCommandWithTheSameRecord) {
    connectRoom();
    core.queueClose(roomConnectionId);
    ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::CloseRoom); }));
    EXPECT_EQ(room().state(), ConnectionState::Closed);
    EXPECT_TRUE(peer.receive(1).empty()); // the peer sees the end of the stream

    connectRoom();
    ASSERT_TRUE(queueText(room(), "again"));
    runPasses(5);
    // Nine bytes: the length field and the five letters.
    EXPECT_EQ(peer.receive(9), wireFrame(std::string("again")));
}

TEST_F(ServerConnection, FramesQueuedWhileClosedAreDiscarded) {
    ASSERT_TRUE(queueText(room(), "lost 1"));
    ASSERT_TRUE(queueText(room(), "lost 2"));
    // These passes take the two frames from the queue while there is no connection; the connect
    // comes only afterwards.
    runPasses(2);
    connectRoom();
    ASSERT_TRUE(queueText(room(), "kept"));
    runPasses(5);
    // Asks for more than the eight bytes due, so the read lasts the full 200 ms and would also
    // catch a lost frame sent late.
    EXPECT_EQ(peer.receive(100, milliseconds(200)), wireFrame(std::string("kept")));
}

// Open, send and close in one go: the close finds the connection still
// connecting, so the frame never leaves; the events still come in order.
TEST_F(ServerConnection, OpenSendAndCloseQueuedTogetherNeverSendTheFrame) {
    core.queueConnect(roomConnectionId, "127.0.0.1", peer.port());
    ASSERT_TRUE(queueText(room(), "never"));
    core.queueClose(roomConnectionId);
    runPasses(3);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().slot, CallbackSlot::CloseRoom);
    EXPECT_EQ(events.back().slot, CallbackSlot::CloseRoom);
    // Two or three events are accepted, as long as the first and the last are closes.
    EXPECT_LE(events.size(), 3u);
    EXPECT_EQ(room().state(), ConnectionState::Closed);
    // The system may complete the connect before the close comes, so the peer may or may not find
    // a client; if it does, no byte may arrive.
    if (peer.accept(milliseconds(200))) {
        EXPECT_TRUE(peer.receive(1, milliseconds(200)).empty());
    }
}

TEST_F(ServerConnection, EventsCarryTheTicketTheirSlotHeldWhenQueued) {
    const uint64_t ticket = core.tickets().issue(CallbackSlot::CloseRoom);
    EXPECT_NE(ticket, 0u);
    core.queueClose(roomConnectionId);
    runPasses(1);
    // The slot gets another ticket after the first event was queued; that event must still carry
    // the old one. After the clear, the second event carries 0.
    EXPECT_NE(core.tickets().issue(CallbackSlot::CloseRoom), ticket);
    core.tickets().clear(CallbackSlot::CloseRoom);
    core.queueClose(roomConnectionId);
    runPasses(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ticket, ticket);
    EXPECT_EQ(events[1].ticket, 0u);
}

// Works on the room connection, whose keep-alive frame is sent by a check that runs on the test's
// clock.
class KeepAlive : public CoreHarness {
protected:
    void setKeepAlive(const std::string& text) {
        ASSERT_TRUE(room().setKeepAlive(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // Waits the whole time even when bytes come early, unless the stream ends, so an empty result
    // means that nothing was sent in it.
    Bytes sentWithin(milliseconds time = milliseconds(60)) { return peer.receiveFor(time); }
};

// The check fires when more than 30 whole seconds passed since it last
// fired; frames of the scripts do not move that clock.
TEST_F(KeepAlive, GoesOutAtMostOnceIn31SecondsWhateverElseIsSent) {
    connectRoom(); // the idle passes of the connect fired the check at `now`
    const int32_t start = now;
    setKeepAlive("ping");
    setKeepAlive("pong"); // the first frame stays
    runPasses(3);
    EXPECT_TRUE(sentWithin().empty());

    // Exactly 30 seconds are not yet enough; the check needs more than 30, so it fires at 31.
    now = start + 30;
    runPasses(3);
    EXPECT_TRUE(sentWithin().empty());

    now = start + 31;
    runPasses(3);
    EXPECT_EQ(sentWithin(), wireFrame(std::string("ping")));

    // Nine seconds after the last firing nothing is due. If this frame moved the clock, the next
    // check would be due only at +71 and the one expected at +62 would be missing.
    now = start + 40;
    ASSERT_TRUE(queueText(room(), "traffic"));
    runPasses(3);
    EXPECT_EQ(sentWithin(), wireFrame(std::string("traffic")));

    // Due again at +62: the frame waiting in the queue goes first, the check
    // runs in the first pass that finds the queue empty.
    now = start + 62;
    ASSERT_TRUE(queueText(room(), "more"));
    runPasses(3);
    EXPECT_EQ(sentWithin(), wireFrame(std::string("more")) + wireFrame(std::string("ping")));
}

TEST_F(KeepAlive, ChecksWhileClosedSendNothingButMoveTheClock) {
    setKeepAlive("ping");
    runPasses(1); // fires (never fired before) on the closed connection
    const int32_t firedAt = now;
    now = firedAt + 5;
    connectRoom();
    runPasses(3);
    EXPECT_TRUE(sentWithin().empty());

    // Counted from the firing on the closed connection: only 26 seconds have passed since the
    // connect, yet the frame is due.
    now = firedAt + 31;
    runPasses(3);
    EXPECT_EQ(sentWithin(), wireFrame(std::string("ping")));
}

// A keep-alive frame that finds no room beside the bytes waiting waits for
// it while the server takes bytes; only once the server has taken none for
// more than the wait does the connection close.
TEST_F(KeepAlive, AFrameWithoutRoomWaitsForTheServerOnlySoLong) {
    // Fits only an empty output buffer.
    const Bytes ping(NetPacket::maxPayloadBytes, 0x77);
    for (const bool serverReads : {true, false}) {
        SCOPED_TRACE(serverReads ? "the server reads" : "the server takes nothing");
        connectRoom();
        ASSERT_TRUE(fillUntilStuck(room()));
        ASSERT_TRUE(room().setKeepAlive(ping.data(), ping.size()));
        // One second past the interval makes the check due while the buffers are full, so the
        // frame has to wait.
        now += NetConnection::keepAliveIntervalSeconds + 1;
        runPasses(20);
        // The wait is now reached but not exceeded, so the connection has to stay open in both
        // rounds.
        now += NetConnection::commandWaitSeconds;
        runPasses(20);
        EXPECT_FALSE(sawSlot(CallbackSlot::CloseRoom));
        EXPECT_EQ(room().state(), ConnectionState::Connected);

        if (serverReads) {
            // Everything arrives whole, the keep-alive frame last.
            Bytes stream;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            std::optional<std::vector<Bytes>> frames;
            // framesOf() gives nothing while the stream stops inside a frame, so the loop goes on
            // until the stream ends exactly with the keep-alive frame. Reading and passes take
            // turns, as the bytes read make the room that the next passes fill.
            while (std::chrono::steady_clock::now() < deadline &&
                   !((frames = framesOf(stream)) && !frames->empty() && frames->back() == ping)) {
                stream = stream + peer.receiveFor(milliseconds(5));
                runPasses(5);
            }
            ASSERT_TRUE(frames && !frames->empty());
            EXPECT_EQ(frames->back(), ping);
            EXPECT_FALSE(sawSlot(CallbackSlot::CloseRoom));
            // Leaves the connection closed, so that the next round starts with a new one.
            core.queueClose(roomConnectionId);
            ASSERT_TRUE(runUntil([&] { return sawSlot(CallbackSlot::CloseRoom); }));
        } else {
            // One second more exceeds the wait, and the server has taken nothing since it began.
            now += 1;
            runPasses(20);
            EXPECT_TRUE(sawSlot(CallbackSlot::CloseRoom));
            EXPECT_EQ(room().state(), ConnectionState::Closed);
        }
    }
}

} // namespace
