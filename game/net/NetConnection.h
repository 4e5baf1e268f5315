#pragma once

#include "ClosingSocket.h"
#include "FrameAccumulator.h"
#include "NetCommand.h"
#include "NetEvent.h"
#include "NetPacket.h"
#include "PollSet.h"
#include "StallWatch.h"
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
//
// A close (or the connect that replaces a connection) never cuts a frame:
// once the frames before it are with the system, the socket goes on as a
// ClosingSocket and the server reads them whole, then an orderly end. Only
// when the server has taken nothing for commandWaitSeconds with part of a
// frame still here, or with bytes still unacknowledged once closing, does
// the connection end with a reset instead. The server takes a byte when its
// system acknowledges it, which the client sees as the socket's
// unacknowledged output shrinking.
class NetConnection {
public:
    // Seconds since 1970, truncated to 32 bits.
    using Clock = std::function<int32_t()>;

    // The keep-alive frame goes out when more than this many whole seconds
    // have passed since the keep-alive check last fired.
    static constexpr int32_t keepAliveIntervalSeconds = 30;
    // The most one read takes from the socket.
    static constexpr size_t receiveChunkBytes = 65536;
    // How long a command, or a keep-alive frame that does not fit, waits
    // behind bytes that make no progress (the server takes no byte) before
    // the frames are dropped and the command takes effect, or the
    // connection closes: more than this many whole seconds. A closing
    // socket waits as long for the server.
    static constexpr int32_t commandWaitSeconds = 10;
    // Closing sockets kept at once; one more gives up the oldest.
    static constexpr size_t maxClosingSockets = 8;

    NetConnection(ConnectionId id, NetEventSink& events);
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Network thread. A pass of the network loop runs pumpSend, adds the
    // sockets to wait on with addToPoll, waits, then hands the result to
    // onPoll.
    // The commands at the front of the queue while they may take effect,
    // then at most one queued frame into the empty output buffer; with
    // nothing queued, the keep-alive check. Closing sockets whose time has
    // come are closed.
    void pumpSend(const Clock& clock);
    // The socket, for what the connection can act on now, and the closing
    // sockets, for what the servers send.
    void addToPoll(platform::PollSet& set);
    // Reads and sends what the wait found ready.
    void onPoll(const platform::PollSet& set);
    size_t outLength() const { return outLength_; }

    // Main thread. Both refuse a payload too large for the output window.
    // The network thread is told when the queue stops being empty.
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
    void checkKeepAlive(int32_t now);

    void runCommand(const NetCommand& command);
    void openSocket();
    bool startConnect(const std::string& host, int32_t port);
    // Ends the session at the scripts' request: the frames with the system
    // reach the server whole (see ClosingSocket), or it sees a reset.
    void endSession();
    // Ends the session at once (failures, the server's end).
    void closeConnection();
    void keepClosing(platform::TcpSocket socket);
    void checkClosingSockets(int32_t now);
    void markOpen();
    void completeConnect();
    bool appendFrame(const uint8_t* bytes, size_t size);
    bool flushOut();
    // What the server has taken of the bytes sent so far, as a mark that
    // moves when it takes more.
    uint64_t takenMark() const;
    void receive();
    bool receiveChunk();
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
    // The check fired, and the frame waits for room in the output buffer.
    bool keepAliveDue_ = false;
    // How long a command or the keep-alive frame has waited for the server
    // to take a byte.
    StallWatch sendWait_{commandWaitSeconds};
    uint64_t sentBytes_ = 0;
    size_t outLength_ = 0;
    // The output buffer starts inside a frame that the server has a part of.
    bool outputCut_ = false;
    size_t pollIndex_ = 0;
    bool polled_ = false;
    std::deque<ClosingSocket> closing_;
    std::array<uint8_t, NetPacket::outputWindowBytes> output_{};
    FrameAccumulator received_;
    std::vector<uint8_t> receiveBuffer_;
};
