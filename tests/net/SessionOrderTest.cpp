// Frames and the close or connect queued after them, on both connections:
// the frames go out on the connection that was open when they were queued,
// before it closes, and never reach the next one.
#include "CoreHarness.h"

namespace {

using Bytes = LoopbackPeer::Bytes;
using std::chrono::milliseconds;

// What the scripts ask for after queueing the frames.
enum class Then { Close, CloseAPassLater, CloseAndReopen, CloseAndOpenAnother, OpenAnother };

class SessionOrder : public CoreHarness {
protected:
    NetConnection& connection(const Connection& c) { return core.connection(c.id); }

    void open(const Connection& c, LoopbackPeer& server) { connect(c.id, server); }

    void close(const Connection& c) {
        events.clear();
        core.queueClose(c.id);
        ASSERT_TRUE(runUntil([&] { return sawSlot(c.close); }));
        events.clear();
    }

    // Queues the frames "<name> 0", "<name> 1", ...; what the server should read.
    Bytes queueFrames(const Connection& c, const std::string& name, int count) {
        Bytes wire;
        for (int i = 0; i < count; ++i) {
            const std::string text = name + " " + std::to_string(i);
            EXPECT_TRUE(connection(c).queueFrame(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
            wire = wire + wireFrame(text);
        }
        return wire;
    }

    LoopbackPeer another;
};

TEST_F(SessionOrder, FramesGoOutBeforeTheCloseAfterThemAndNeverReachTheNextSession) {
    struct Case {
        const char* name;
        int frames;
        Then then;
    };
    const Case cases[] = {
        {"a frame, then a close", 1, Then::Close},
        {"a frame, then a close a pass later", 1, Then::CloseAPassLater},
        {"100 frames, then a close", 100, Then::Close},
        {"100 frames, then a close and an open of the same server", 100, Then::CloseAndReopen},
        {"100 frames, then a close and an open of another server", 100, Then::CloseAndOpenAnother},
        {"100 frames, then an open of another server", 100, Then::OpenAnother},
    };
    for (const Connection& c : connections) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + k.name);
            open(c, peer);
            const Bytes sent = queueFrames(c, "old", k.frames);
            if (k.then == Then::CloseAPassLater) runPasses(1);
            if (k.then != Then::OpenAnother) core.queueClose(c.id);
            LoopbackPeer* next = k.then == Then::CloseAndReopen ? &peer : &another;
            const bool reopens = k.then == Then::CloseAndReopen || k.then == Then::CloseAndOpenAnother ||
                                 k.then == Then::OpenAnother;
            if (reopens) core.queueConnect(c.id, "127.0.0.1", next->port());
            ASSERT_TRUE(runUntil([&] { return sawSlot(reopens ? c.open : c.close); }));

            // Everything, then the end of the old session's stream.
            EXPECT_EQ(peer.receive(sent.size() + 1), sent);
            if (reopens) {
                ASSERT_TRUE(next->accept());
                const Bytes fresh = queueFrames(c, "new", 2);
                runPasses(20);
                EXPECT_EQ(next->receive(fresh.size() + 1, milliseconds(300)), fresh);
            }
            close(c);
        }
    }
}

// Frames queued behind a close, before the next open, belong to no session.
TEST_F(SessionOrder, FramesBetweenACloseAndAnOpenAreDropped) {
    for (const Connection& c : connections) {
        SCOPED_TRACE(c.name);
        open(c, peer);
        core.queueClose(c.id);
        queueFrames(c, "between", 3);
        core.queueConnect(c.id, "127.0.0.1", peer.port());
        const Bytes fresh = queueFrames(c, "new", 2);
        ASSERT_TRUE(runUntil([&] { return sawSlot(c.open); }));
        EXPECT_TRUE(peer.receive(1).empty());
        ASSERT_TRUE(peer.accept());
        runPasses(20);
        EXPECT_EQ(peer.receive(fresh.size() + 1, milliseconds(300)), fresh);
        close(c);
    }
}

// A server that takes nothing holds a close back only so long: once no byte
// has left for more than the wait, the frames still waiting are dropped and
// the close takes effect, and none of them reaches the next session. The
// old server gets whole frames and an orderly end, or a reset: never a frame
// cut short and an orderly end.
TEST_F(SessionOrder, ACloseWaitsForAServerThatTakesNothingOnlySoLong) {
    for (const Connection& c : connections) {
        SCOPED_TRACE(c.name);
        open(c, peer);
        ASSERT_TRUE(fillUntilStuck(connection(c)));
        const Bytes waiting = queueFrames(c, "waiting", 3);

        core.queueClose(c.id);
        core.queueConnect(c.id, "127.0.0.1", another.port());
        runPasses(20);
        now += NetConnection::commandWaitSeconds;
        runPasses(20);
        EXPECT_FALSE(sawSlot(c.close));
        EXPECT_EQ(connection(c).state(), ConnectionState::Connected);

        now += 1;
        ASSERT_TRUE(runUntil([&] { return sawSlot(c.open); }));
        EXPECT_EQ(slots(), (std::vector<CallbackSlot>{c.close, c.close, c.open}));
        ASSERT_TRUE(another.accept());
        runPasses(20);
        EXPECT_TRUE(another.receive(1, milliseconds(200)).empty());

        const LoopbackPeer::Stream old = peer.receiveToEnd(std::chrono::seconds(10));
        if (old.end != LoopbackPeer::StreamEnd::Reset) {
            EXPECT_EQ(old.end, LoopbackPeer::StreamEnd::Orderly);
            const auto frames = framesOf(old.bytes);
            ASSERT_TRUE(frames) << "the stream ends inside a frame, after " << old.bytes.size() << " bytes";
            for (const Bytes& frame : *frames) EXPECT_EQ(frame, Bytes(NetPacket::maxPayloadBytes, 0x5A));
        }
        close(c);
    }
}

} // namespace
