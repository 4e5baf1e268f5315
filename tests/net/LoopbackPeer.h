#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A server on 127.0.0.1 for the connection tests: it listens on a port of
// its own choosing, takes one client at a time and reads and writes raw
// bytes with blocking calls bounded by a timeout.
class LoopbackPeer {
public:
    using Bytes = std::vector<uint8_t>;

    LoopbackPeer();
    // A server whose clients' receive buffer is fixed at about this many
    // bytes, so that its system reopens the window in steps of at most
    // about that, whatever the machine's buffer tuning.
    explicit LoopbackPeer(int receiveBufferBytes);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t port() const { return port_; }

    // Takes the next client (dropping the current one); false on timeout.
    bool accept(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    void send(const Bytes& bytes);
    // Sends what the connection takes at once, without waiting; the count.
    size_t sendSome(const uint8_t* bytes, size_t size);
    // Reads until count bytes have come or the timeout passes; returns what came.
    Bytes receive(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // What arrives within the time given, for checking that nothing does.
    Bytes receiveFor(std::chrono::milliseconds duration);

    // How a client's stream ended for the peer.
    enum class StreamEnd { Orderly, Reset, TimedOut };
    struct Stream {
        Bytes bytes;
        StreamEnd end = StreamEnd::TimedOut;
    };
    // How a slow server reads: at most chunk bytes at a time, with the
    // pause between reads; the count of bytes read so far goes to the
    // counter when one is given.
    struct ReadPace {
        size_t chunk = 65536;
        std::chrono::microseconds pause{0};
        std::atomic<size_t>* bytesRead = nullptr;
    };
    // Reads until the client's stream ends or the timeout passes.
    Stream receiveToEnd(std::chrono::milliseconds timeout, const ReadPace& pace);
    Stream receiveToEnd(std::chrono::milliseconds timeout) { return receiveToEnd(timeout, ReadPace{}); }
    void closeClient();

    // A port on 127.0.0.1 that nothing listens on.
    static uint16_t closedPort();

private:
    int listener_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
};

std::ostream& operator<<(std::ostream& out, LoopbackPeer::StreamEnd end);

// [length, little-endian][payload], as the servers frame their messages.
LoopbackPeer::Bytes wireFrame(const LoopbackPeer::Bytes& payload);
LoopbackPeer::Bytes wireFrame(const std::string& payload);
LoopbackPeer::Bytes bytesOf(const std::string& text);
// The payloads of the frames that make up the stream; nothing when it ends
// inside a frame.
std::optional<std::vector<LoopbackPeer::Bytes>> framesOf(const LoopbackPeer::Bytes& stream);
// The two byte strings one after the other.
LoopbackPeer::Bytes operator+(LoopbackPeer::Bytes left, const LoopbackPeer::Bytes& right);
