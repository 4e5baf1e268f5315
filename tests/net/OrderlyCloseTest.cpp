// Frames sent before a close, or before the open that replaces a connection,
// reach the server whole and in order, followed by an orderly end of the
// stream: whatever the server sent first and left unread, and however slowly
// it reads, as long as it keeps taking bytes.
#include "CoreHarness.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using Bytes = LoopbackPeer::Bytes;
using std::chrono::milliseconds;

constexpr int frameCount = 100;
constexpr size_t framePayloadBytes = 4000;
// More than the client reads while its events wait for the scripts.
constexpr size_t sentFirstBytes = 2 * 1024 * 1024;
constexpr int serverReceiveBufferBytes = 32768;

// A server on its own thread: it sends what it was given, then reads until
// the client's stream ends, in small pieces when it reads slowly.
class Server {
public:
    Server(LoopbackPeer& peer, Bytes sendFirst, bool slowly)
        : thread_([this, &peer, first = std::move(sendFirst), slowly] { run(peer, first, slowly); }) {}
    ~Server() { thread_.join(); }
    bool done() const { return done_.load(); }
    size_t bytesRead() const { return bytesRead_.load(); }
    // Once done.
    const LoopbackPeer::Stream& stream() const { return stream_; }

private:
    void run(LoopbackPeer& peer, const Bytes& first, bool slowly) {
        try {
            peer.send(first);
            LoopbackPeer::ReadPace pace;
            if (slowly) pace = {1024, std::chrono::microseconds(200), &bytesRead_};
            stream_ = peer.receiveToEnd(std::chrono::seconds(30), pace);
        } catch (const std::runtime_error&) {
            stream_.end = LoopbackPeer::StreamEnd::Reset; // its send failed
        }
        done_ = true;
    }

    LoopbackPeer::Stream stream_;
    std::atomic<size_t> bytesRead_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class OrderlyClose : public CoreHarness {
protected:
    std::vector<Bytes> queueFrames(const Connection& c) {
        std::vector<Bytes> payloads;
        for (int i = 0; i < frameCount; ++i) {
            payloads.emplace_back(framePayloadBytes, uint8_t(i));
            EXPECT_TRUE(core.connection(c.id).queueFrame(payloads.back().data(), payloads.back().size()));
        }
        return payloads;
    }

    // Passes without taking events, so that the connection's reading stays
    // held back as in a game whose scripts take one event per frame. While
    // the server reads slowly, the clock moves a second for every 16 KiB it
    // reads: its system reopens its window in steps of a few seconds, and
    // the frames take it tens of seconds.
    void runUntilDone(const Server& server) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const int32_t start = now;
        while (!server.done() && std::chrono::steady_clock::now() < deadline) {
            core.runPass();
            now = start + int32_t(server.bytesRead() / 16384);
        }
    }

    // A server's system reopens a full window only once its reader has
    // taken a step's worth, and the step grows with the buffer the system
    // tunes for the connection (past the wait's ten seconds of the slow
    // server's clock on some machines). With the buffer fixed, the steps
    // stay a few seconds on any machine.
    LoopbackPeer listener{serverReceiveBufferBytes};
    LoopbackPeer another;
};

TEST_F(OrderlyClose, FramesBeforeACloseReachTheServerWholeThenItsEnd) {
    enum class Then { Close, OpenAnother };
    struct Case {
        const char* name;
        bool sendsFirst;
        bool readsSlowly;
        Then then;
    };
    const Case cases[] = {
        {"the server sent 2 MiB first, then a close", true, false, Then::Close},
        {"the server sent 2 MiB first, then an open of another", true, false, Then::OpenAnother},
        {"the server sent 2 MiB first and reads slowly, then a close", true, true, Then::Close},
        {"the server reads slowly, then a close", false, true, Then::Close},
        {"the server reads slowly, then an open of another", false, true, Then::OpenAnother},
    };
    for (const Connection& c : connections) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + k.name);
            connect(c.id, listener);
            core.dropEvents();
            std::vector<Bytes> payloads;
            {
                Server server(listener, k.sendsFirst ? wireFrame(Bytes(sentFirstBytes, 0x33)) : Bytes{}, k.readsSlowly);
                payloads = queueFrames(c);
                if (k.then == Then::Close) {
                    core.queueClose(c.id);
                } else {
                    core.queueConnect(c.id, "127.0.0.1", another.port());
                }
                runUntilDone(server);
                ASSERT_TRUE(server.done());
                EXPECT_EQ(server.stream().end, LoopbackPeer::StreamEnd::Orderly);
                const auto frames = framesOf(server.stream().bytes);
                ASSERT_TRUE(frames) << "the stream ends inside a frame, after " << server.stream().bytes.size()
                                    << " bytes";
                EXPECT_EQ(frames->size(), payloads.size());
                EXPECT_TRUE(*frames == payloads);
            }
            core.queueClose(c.id);
            core.dropEvents();
            runPasses(5);
            events.clear();
        }
    }
}

size_t openDescriptors() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count += entry.exists() ? 1 : 0;
    return count;
}

// Old connections whose servers hold them open after the end of the stream
// stay with the client a while; at most a bounded number of each, the
// oldest giving way.
TEST_F(OrderlyClose, KeepsABoundedNumberOfOldConnections) {
    const size_t sessions = NetConnection::maxClosingSockets + 4;
    std::vector<std::unique_ptr<LoopbackPeer>> servers;
    for (size_t i = 0; i < sessions; ++i) servers.push_back(std::make_unique<LoopbackPeer>());
    for (const Connection& c : connections) {
        SCOPED_TRACE(c.name);
        const size_t before = openDescriptors();
        for (const auto& server : servers) {
            connect(c.id, *server);
            core.queueClose(c.id);
            ASSERT_TRUE(runUntil([&] { return sawSlot(c.close); }));
            // The server has the end of the stream and holds its side open.
            EXPECT_EQ(server->receiveToEnd(std::chrono::seconds(3)).end, LoopbackPeer::StreamEnd::Orderly);
        }
        runPasses(5);
        // Each server holds its side; the client, the newest few.
        EXPECT_EQ(openDescriptors() - before, sessions + NetConnection::maxClosingSockets);
        for (const auto& server : servers) server->closeClient();
        ASSERT_TRUE(runUntil([&] { return openDescriptors() == before; }));
    }
}

} // namespace
