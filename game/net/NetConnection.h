#pragma once

#include "FrameAccumulator.h"
#include "NetEvent.h"
#include "NetPacket.h"
#include "TcpSocket.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

enum ConnectionId : int32_t { dispatchConnectionId = 1000, roomConnectionId = 1001 };

enum class ConnectionState : int32_t { Closed = 1, Connecting = 2, Connected = 3 };

// One framed TCP client connection to a server. The network thread owns the
// socket, the state changes, the output buffer and the received bytes; the
// main thread queues frames and the keep-alive frame under the send lock and
// reads the state and the address text.
class NetConnection {
public:
    // Seconds since 1970, truncated to 32 bits.
    using Clock = std::function<int32_t()>;

    // The keep-alive frame goes out when more than this many whole seconds
    // have passed since the keep-alive check last fired.
    static constexpr int32_t keepAliveIntervalSeconds = 30;
    // The most one read takes from the socket.
    static constexpr size_t receiveChunkBytes = 65536;

    NetConnection(ConnectionId id, NetEventSink& events);
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Network thread.
    void createSocket();
    bool startConnect(const std::string& host, int32_t port);
    void closeConnection();
    bool appendFrame(const uint8_t* bytes, size_t size);
    bool flushOut();
    // Moves at most one queued frame into the empty output buffer; with
    // nothing queued, runs the keep-alive check.
    void pumpSend(const Clock& clock);
    // Waits up to the given time for the socket and acts on what it reports.
    void poll(long microseconds);
    size_t outLength() const { return outLength_; }

    // Main thread. Both refuse a payload too large for the output window.
    bool queueFrame(const uint8_t* payload, size_t length);
    // Stores the keep-alive frame unless one is stored already.
    bool setKeepAlive(const uint8_t* payload, size_t length);

    // Any thread.
    ConnectionId id() const { return id_; }
    ConnectionState state() const { return state_.load(); }
    // The dotted address of the last successful resolution; "" before one.
    std::string addressText() const;

private:
    struct EventSlots {
        CallbackSlot open;
        CallbackSlot data;
        CallbackSlot close;
    };
    static EventSlots slotsOf(ConnectionId id);

    void markOpen();
    void completeConnect();
    void receive();
    bool receiveChunk();
    void checkKeepAlive(int32_t now);
    void setAddressText(const std::string& text);

    const ConnectionId id_;
    const EventSlots slots_;
    NetEventSink& events_;
    platform::TcpSocket socket_;
    std::atomic<ConnectionState> state_{ConnectionState::Closed};

    mutable std::mutex sendLock_; // the send queue, the keep-alive frame, the address text
    std::deque<NetPacket> sendQueue_;
    std::vector<uint8_t> keepAliveFrame_;
    std::string addressText_;

    int32_t lastKeepAliveTime_ = 0;
    size_t outLength_ = 0;
    std::array<uint8_t, NetPacket::outputWindowBytes> output_{};
    FrameAccumulator received_;
    std::vector<uint8_t> receiveBuffer_;
};
