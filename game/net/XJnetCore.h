#pragma once

#include "CallbackTickets.h"
#include "LockedQueue.h"
#include "NetCommand.h"
#include "NetConnection.h"
#include "NetEvent.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

// The two server connections (dispatch and room) with the network thread
// that drives them. Scripts reach the thread only through queues: connect
// and close commands and frames to send go in, events come back. Nothing
// here knows about scripts or the engine.
class XJnetCore final : private NetEventSink {
public:
    using Clock = NetConnection::Clock;
    // The C runtime's time in seconds, truncated to 32 bits.
    static Clock systemClock();

    explicit XJnetCore(Clock keepAliveClock = systemClock());
    ~XJnetCore() override;
    XJnetCore(const XJnetCore&) = delete;
    XJnetCore& operator=(const XJnetCore&) = delete;

    // Starts the network thread (once); it runs passes until the core goes.
    void startNetworkThread();

    // Main thread.
    void queueConnect(ConnectionId id, const std::string& host, int32_t port);
    void queueClose(ConnectionId id);
    NetConnection& connection(ConnectionId id) { return id == dispatchConnectionId ? dispatch_ : room_; }
    std::optional<NetEvent> takeEvent() { return events_.takeFront(); }
    void dropEvents() { events_.clear(); }
    size_t queuedEventCount() const { return events_.size(); }
    CallbackTickets& tickets() { return tickets_; }

    // One pass of the network loop: one command, the send step of each
    // connection, then the poll (after a short sleep when nothing waits to
    // be sent). The network thread runs these back to back; tests without
    // the thread may run them themselves.
    void runPass();

private:
    void networkLoop();
    void runCommand();
    void pollConnections(long microseconds);
    size_t totalOutLength() const;
    void pushEvent(CallbackSlot slot, const uint8_t* bytes, size_t size) override;

    const Clock keepAliveClock_;
    CallbackTickets tickets_;
    LockedQueue<NetEvent> events_;
    LockedQueue<NetCommand> commands_;
    NetConnection dispatch_;
    NetConnection room_;
    const std::array<NetConnection*, 2> connections_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
