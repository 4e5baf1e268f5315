#pragma once

#include "CallbackTickets.h"
#include "LockedQueue.h"
#include "NetConnection.h"
#include "NetEvent.h"
#include "PollSet.h"
#include "WakeupSignal.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

// The two server connections (dispatch and room) with the network thread
// that drives them. Scripts reach the thread only through queues: connect
// and close commands and frames to send go in (each connection keeps its
// own in order), events come back. Nothing here knows about scripts or the
// engine.
class XJnetCore final : private NetEventSink {
public:
    using Clock = NetConnection::Clock;
    // The C runtime's time in seconds, truncated to 32 bits.
    static Clock systemClock();

    // What may wait undelivered for each connection. While either bound is
    // reached, the network thread reads nothing more from that connection
    // (TCP's flow control holds its server back); nothing is dropped. An
    // event counts its payload and the frame's length field. One read may
    // pass the event bound by the frames of one received chunk.
    static constexpr size_t maxUndeliveredEvents = 1024;
    static constexpr size_t maxUndeliveredBytes = 1024 * 1024;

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
    // The next event: the two connections take turns while both have some.
    std::optional<NetEvent> takeEvent();
    void dropEvents();
    size_t queuedEventCount() const;
    // Any thread.
    size_t undeliveredEvents(ConnectionId id) const { return waiting(id).events.load(); }
    size_t undeliveredBytes(ConnectionId id) const { return waiting(id).bytes.load(); }
    CallbackTickets& tickets() { return tickets_; }

    // The longest the network thread waits for its sockets in one pass: the
    // keep-alive clock and the waits for servers are read at least this
    // often.
    static constexpr std::chrono::milliseconds longestThreadWait{100};

    // One pass of the network loop: the send step of each connection (the
    // commands that are due, one frame), then one wait for all sockets, up
    // to the given time, until one can do what its connection needs (read,
    // take bytes, finish connecting) or the scripts queue work or take
    // events held back; then the reads and sends the wait allows. The
    // network thread runs these back to back; tests without the thread may
    // run them themselves.
    void runPass(std::chrono::microseconds longestWait = std::chrono::milliseconds(2));
    // Any thread: the passes run so far.
    uint64_t passCount() const { return passes_.load(); }

private:
    void networkLoop();
    void pushEvent(CallbackSlot slot, const uint8_t* bytes, size_t size) override;
    size_t receiveAllowance(CallbackSlot dataSlot) const override;
    void outgoingQueued() override { wakeup_.signal(); }

    // The events of one connection that the main thread has not taken yet.
    struct WaitingEvents {
        LockedQueue<NetEvent> queue;
        std::atomic<size_t> events{0};
        std::atomic<size_t> bytes{0};
        // The network thread found the bounds reached and waits for a take.
        mutable std::atomic<bool> heldBack{false};
    };
    static size_t queueIndexOf(CallbackSlot slot);
    static size_t weightOf(const NetEvent& event);
    WaitingEvents& waiting(ConnectionId id) { return waiting_[id == dispatchConnectionId ? 0 : 1]; }
    const WaitingEvents& waiting(ConnectionId id) const { return waiting_[id == dispatchConnectionId ? 0 : 1]; }

    const Clock keepAliveClock_;
    CallbackTickets tickets_;
    std::array<WaitingEvents, 2> waiting_; // dispatch, room
    size_t lastServed_ = 1;                // main thread
    NetConnection dispatch_;
    NetConnection room_;
    const std::array<NetConnection*, 2> connections_;
    platform::WakeupSignal wakeup_;
    platform::PollSet pollSet_; // network thread
    std::atomic<uint64_t> passes_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
