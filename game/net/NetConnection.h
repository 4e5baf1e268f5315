#pragma once

#include "FrameAccumulator.h"
#include "NetCommand.h"
#include "NetEvent.h"
#include "NetPacket.h"
#include "TcpSocket.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum ConnectionId : int32_t { dispatchConnectionId = 1000, roomConnectionId = 1001 };

enum class ConnectionState : int32_t { Closed = 1, Connecting = 2, Connected = 3 };

// One framed TCP client connection to a server. The network thread owns the
// socket, the state changes, the output buffer and the received bytes; the
// main thread queues frames, connect and close commands and the keep-alive
// frame under the send lock and reads the state and the address text.
//
// Frames and commands wait in one queue, in the order the scripts made them,
// so a close or a connect takes effect after the frames queued before it:
// while the connection is open those go out first (unless the server takes
// no byte for commandWaitSeconds, when they are dropped), on a connection
// that is still connecting or closed they are dropped. Frames queued after a
// command never reach the connection that was open before it.
class NetConnection {
public:
    // Seconds since 1970, truncated to 32 bits.
    using Clock = std::function<int32_t()>;

    // The keep-alive frame goes out when more than this many whole seconds
    // have passed since the keep-alive check last fired.
    static constexpr int32_t keepAliveIntervalSeconds = 30;
    // The most one read takes from the socket.
    static constexpr size_t receiveChunkBytes = 65536;
    // How long a command waits behind frames that make no progress (the
    // server takes no byte) before it drops them and takes effect: more than
    // this many whole seconds.
    static constexpr int32_t commandWaitSeconds = 10;

    NetConnection(ConnectionId id, NetEventSink& events);
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Network thread.
    void createSocket();
    bool startConnect(const std::string& host, int32_t port);
    void closeConnection();
    bool appendFrame(const uint8_t* bytes, size_t size);
    bool flushOut();
    // The connection's share of a pass of the network loop: the command at
    // the front of the queue when it may take effect, then at most one
    // queued frame into the empty output buffer; with nothing queued, the
    // keep-alive check.
    void pumpSend(const Clock& clock);
    // Waits up to the given time for the socket and acts on what it reports.
    void poll(long microseconds);
    size_t outLength() const { return outLength_; }

    // Main thread. Both refuse a payload too large for the output window.
    bool queueFrame(const uint8_t* payload, size_t length);
    void queueConnect(const std::string& host, int32_t port);
    void queueClose();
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

    using Outgoing = std::variant<NetPacket, NetCommand>;

    // Appends to the outgoing queue under the send lock.
    void queueOutgoing(Outgoing item);
    // Network thread, under the send lock.
    void dropFramesThatCannotLeave(int32_t now);
    std::optional<NetCommand> takeDueCommand(int32_t now);
    bool waitedTooLong(int32_t now);
    bool frontIsFrame() const { return !outgoing_.empty() && std::holds_alternative<NetPacket>(outgoing_.front()); }

    void runCommand(const NetCommand& command);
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

    mutable std::mutex sendLock_; // the outgoing queue, the keep-alive frame, the address text
    std::deque<Outgoing> outgoing_;
    size_t commandsQueued_ = 0;
    std::vector<uint8_t> keepAliveFrame_;
    std::string addressText_;

    int32_t lastKeepAliveTime_ = 0;
    // Since when a queued command has waited without a byte leaving.
    std::optional<int32_t> commandWaitStart_;
    uint64_t sentBytes_ = 0;
    uint64_t sentAtWaitStart_ = 0;
    size_t outLength_ = 0;
    std::array<uint8_t, NetPacket::outputWindowBytes> output_{};
    FrameAccumulator received_;
    std::vector<uint8_t> receiveBuffer_;
};
