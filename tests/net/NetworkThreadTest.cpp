#include "CoreHarness.h"

#include <thread>

namespace {

using Bytes = LoopbackPeer::Bytes;

// Takes events from the running thread until one of the slot arrives.
std::vector<NetEvent> waitForEvents(XJnetCore& core, CallbackSlot slot, size_t count) {
    std::vector<NetEvent> seen;
    size_t matching = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (matching < count && std::chrono::steady_clock::now() < deadline) {
        if (std::optional<NetEvent> event = core.takeEvent()) {
            matching += event->slot == slot;
            seen.push_back(std::move(*event));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return seen;
}

// Starts the core's thread and opens the room connection to the peer.
void openRoom(XJnetCore& core, LoopbackPeer& peer) {
    core.startNetworkThread();
    core.queueConnect(roomConnectionId, "127.0.0.1", peer.port());
    ASSERT_TRUE(peer.accept());
    ASSERT_EQ(waitForEvents(core, CallbackSlot::OpenRoom, 1).back().slot, CallbackSlot::OpenRoom);
}

TEST(NetworkThread, CarriesFramesBothWaysInOrderAndStopsWithTheCore) {
    LoopbackPeer peer;
    XJnetCore core;
    ASSERT_NO_FATAL_FAILURE(openRoom(core, peer));

    Bytes sent;
    Bytes incoming;
    std::vector<Bytes> payloads;
    for (int i = 0; i < 200; ++i) {
        payloads.emplace_back(size_t(i * 37 % 5000), uint8_t(i));
        ASSERT_TRUE(core.connection(roomConnectionId).queueFrame(payloads.back().data(), payloads.back().size()));
        const Bytes frame = wireFrame(payloads.back());
        sent.insert(sent.end(), frame.begin(), frame.end());
    }
    peer.send(sent);
    EXPECT_EQ(peer.receive(sent.size(), std::chrono::seconds(10)), sent);

    std::vector<Bytes> received;
    for (const NetEvent& event : waitForEvents(core, CallbackSlot::DataRoom, payloads.size())) {
        if (event.slot == CallbackSlot::DataRoom) received.push_back(event.data);
    }
    EXPECT_EQ(received, payloads);

    core.queueClose(roomConnectionId);
    EXPECT_EQ(waitForEvents(core, CallbackSlot::CloseRoom, 1).back().slot, CallbackSlot::CloseRoom);
}

// Frames queued before a close and a new open, on either connection, all
// reach the old session in order, and nothing of them the new one.
TEST(NetworkThread, FramesBeforeACloseAndReopenStayWithTheirSession) {
    for (const ConnectionId id : {dispatchConnectionId, roomConnectionId}) {
        SCOPED_TRACE(id);
        const CallbackSlot open = id == dispatchConnectionId ? CallbackSlot::OpenDispatch : CallbackSlot::OpenRoom;
        LoopbackPeer peer;
        XJnetCore core;
        core.startNetworkThread();
        core.queueConnect(id, "127.0.0.1", peer.port());
        ASSERT_TRUE(peer.accept());
        ASSERT_EQ(waitForEvents(core, open, 1).back().slot, open);

        Bytes sent;
        for (int i = 0; i < 100; ++i) {
            const Bytes payload = bytesOf("frame " + std::to_string(i));
            ASSERT_TRUE(core.connection(id).queueFrame(payload.data(), payload.size()));
            sent = sent + wireFrame(payload);
        }
        core.queueClose(id);
        core.queueConnect(id, "127.0.0.1", peer.port());
        EXPECT_EQ(peer.receive(sent.size() + 1, std::chrono::seconds(10)), sent);
        ASSERT_TRUE(peer.accept());
        ASSERT_EQ(waitForEvents(core, open, 1).back().slot, open);
        EXPECT_TRUE(peer.receive(1, std::chrono::milliseconds(100)).empty());
    }
}

// While a server takes nothing, the network thread sleeps until the socket
// can take bytes: a few passes a second rather than one after another, and
// frames queued behind those waiting do not wake it. Then it sends on.
TEST(NetworkThread, SleepsWhileTheServerTakesNothing) {
    LoopbackPeer peer;
    XJnetCore core;
    ASSERT_NO_FATAL_FAILURE(openRoom(core, peer));

    // More than the two systems' buffers hold.
    const Bytes payload(NetPacket::maxPayloadBytes, 0x5A);
    NetConnection& room = core.connection(roomConnectionId);
    size_t frames = 0;
    auto queue = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) ASSERT_TRUE(room.queueFrame(payload.data(), payload.size()));
        frames += count;
    };
    queue(1000);
    // The buffers fill in some hundred passes, however long a loaded
    // machine takes for them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (uint64_t last = core.passCount(); std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const uint64_t passes = core.passCount();
        if (passes - last < 10) break;
        last = passes;
    }
    const uint64_t passesBefore = core.passCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    queue(200);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The thread reads its clock ten times a second: a busy one runs
    // thousands of passes in that time.
    EXPECT_LT(core.passCount() - passesBefore, 100u);

    const Bytes stream = peer.receive(frames * NetPacket::outputWindowBytes, std::chrono::seconds(60));
    ASSERT_EQ(stream.size(), frames * NetPacket::outputWindowBytes);
    EXPECT_EQ(framesOf(stream), std::vector<Bytes>(frames, payload));
}

} // namespace
