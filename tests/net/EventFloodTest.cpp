// A server that streams frames faster than the scripts take them: what waits
// for the main thread stays bounded, nothing is lost, and the other
// connection's events are not kept waiting behind the flood.
#include "LoopbackPeer.h"
#include "XJnetCore.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using std::chrono::milliseconds;

constexpr size_t floodFrames = 200000;

// Streams empty frames (four zero bytes each) without ever blocking, until
// all are sent or it is told to stop; counts the whole frames sent.
class Flood {
public:
    explicit Flood(LoopbackPeer& peer) : peer_(peer), thread_([this] { run(); }) {}
    ~Flood() {
        stop_ = true;
        thread_.join();
    }
    size_t framesSent() const { return framesSent_.load(); }
    bool finished() const { return finished_.load(); }

private:
    void run() {
        const std::vector<uint8_t> frames(4 * 4096, 0);
        size_t sentBytes = 0;
        while (!stop_ && sentBytes < floodFrames * 4) {
            const size_t size = std::min(frames.size(), floodFrames * 4 - sentBytes);
            const size_t sent = peer_.sendSome(frames.data(), size);
            sentBytes += sent;
            framesSent_ = sentBytes / 4;
            if (sent == 0) std::this_thread::sleep_for(milliseconds(1));
        }
        finished_ = true;
    }

    LoopbackPeer& peer_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> framesSent_{0};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

class EventFlood : public ::testing::Test {
protected:
    // One frame of the main loop: at most one event is taken.
    void frame() {
        if (std::optional<NetEvent> event = core.takeEvent()) taken.push_back(event->slot);
        maxWaitingEvents = std::max(maxWaitingEvents, core.undeliveredEvents(roomConnectionId));
        maxWaitingBytes = std::max(maxWaitingBytes, core.undeliveredBytes(roomConnectionId));
        std::this_thread::sleep_for(milliseconds(1));
    }

    bool framesUntil(CallbackSlot slot, int limit) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (!taken.empty() && taken.back() == slot) return true;
        }
        return false;
    }

    LoopbackPeer roomPeer;
    LoopbackPeer dispatchPeer;
    XJnetCore core;
    std::vector<CallbackSlot> taken;
    size_t maxWaitingEvents = 0;
    size_t maxWaitingBytes = 0;
};

TEST_F(EventFlood, AStreamingPeerIsHeldBackWhileTheOtherConnectionOpens) {
    core.startNetworkThread();
    core.queueConnect(roomConnectionId, "127.0.0.1", roomPeer.port());
    ASSERT_TRUE(roomPeer.accept());
    ASSERT_TRUE(framesUntil(CallbackSlot::OpenRoom, 3000));
    Flood flood(roomPeer);
    for (int i = 0; i < 200; ++i) frame();

    // The dispatch connection opens while the room's events pile up: its
    // open comes through within a few frames, not behind the flood.
    core.queueConnect(dispatchConnectionId, "127.0.0.1", dispatchPeer.port());
    const size_t before = taken.size();
    ASSERT_TRUE(framesUntil(CallbackSlot::OpenDispatch, 3000));
    EXPECT_TRUE(dispatchPeer.accept());
    EXPECT_LE(taken.size() - before, 40u);
    for (int i = 0; i < 200; ++i) frame();

    // The last read below the bound may add one chunk's frames.
    const size_t mostEvents = XJnetCore::maxUndeliveredEvents + NetConnection::receiveChunkBytes / 4;
    EXPECT_LE(maxWaitingEvents, mostEvents);
    EXPECT_LE(maxWaitingBytes, XJnetCore::maxUndeliveredBytes);
    EXPECT_GE(maxWaitingEvents, XJnetCore::maxUndeliveredEvents / 2);

    // Taken as fast as they come, every frame the peer sent arrives.
    size_t dataEvents = 0;
    for (CallbackSlot slot : taken) dataEvents += slot == CallbackSlot::DataRoom;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(flood.finished() && dataEvents == flood.framesSent()) && std::chrono::steady_clock::now() < deadline) {
        std::optional<NetEvent> event = core.takeEvent();
        if (!event) {
            std::this_thread::sleep_for(milliseconds(1));
            continue;
        }
        dataEvents += event->slot == CallbackSlot::DataRoom;
        ASSERT_LE(core.undeliveredEvents(roomConnectionId), mostEvents);
    }
    EXPECT_EQ(dataEvents, floodFrames);
}

} // namespace
