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

TEST(NetworkThread, CarriesFramesBothWaysInOrderAndStopsWithTheCore) {
    LoopbackPeer peer;
    XJnetCore core;
    core.startNetworkThread();
    core.queueConnect(roomConnectionId, "127.0.0.1", peer.port());
    ASSERT_TRUE(peer.accept());
    ASSERT_EQ(waitForEvents(core, CallbackSlot::OpenRoom, 1).back().slot, CallbackSlot::OpenRoom);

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

} // namespace
