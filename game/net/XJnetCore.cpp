#include "XJnetCore.h"

#include <ctime>

XJnetCore::Clock XJnetCore::systemClock() {
    return [] { return static_cast<int32_t>(std::time(nullptr)); };
}

XJnetCore::XJnetCore(Clock keepAliveClock)
    : keepAliveClock_(std::move(keepAliveClock)),
      dispatch_(dispatchConnectionId, *this),
      room_(roomConnectionId, *this),
      connections_{&dispatch_, &room_} {}

XJnetCore::~XJnetCore() {
    stopping_ = true;
    wakeup_.signal();
    if (thread_.joinable()) thread_.join();
}

void XJnetCore::startNetworkThread() {
    if (!thread_.joinable()) thread_ = std::thread([this] { networkLoop(); });
}

void XJnetCore::queueConnect(ConnectionId id, const std::string& host, int32_t port) {
    connection(id).queueConnect(host, port);
}

void XJnetCore::queueClose(ConnectionId id) { connection(id).queueClose(); }

void XJnetCore::networkLoop() {
    while (!stopping_) runPass(longestThreadWait);
}

void XJnetCore::runPass(std::chrono::microseconds longestWait) {
    passes_.fetch_add(1, std::memory_order_relaxed);
    // Cleared before the connections look at their queues: what is queued
    // after the look signals again and cuts the wait short.
    wakeup_.clear();
    for (NetConnection* connection : connections_) connection->pumpSend(keepAliveClock_);
    pollSet_.clear();
    pollSet_.add(wakeup_.descriptor(), POLLIN);
    for (NetConnection* connection : connections_) connection->addToPoll(pollSet_);
    pollSet_.wait(longestWait);
    for (NetConnection* connection : connections_) connection->onPoll(pollSet_);
}

size_t XJnetCore::queueIndexOf(CallbackSlot slot) {
    switch (slot) {
    case CallbackSlot::OpenDispatch:
    case CallbackSlot::DataDispatch:
    case CallbackSlot::ErrorDispatch:
    case CallbackSlot::CloseDispatch:
        return 0;
    default:
        return 1;
    }
}

size_t XJnetCore::weightOf(const NetEvent& event) { return NetPacket::lengthFieldBytes + event.data.size(); }

void XJnetCore::pushEvent(CallbackSlot slot, const uint8_t* bytes, size_t size) {
    NetEvent event;
    event.slot = slot;
    event.ticket = tickets_.current(slot);
    event.data.assign(bytes, bytes + size);
    WaitingEvents& waiting = waiting_[queueIndexOf(slot)];
    // Counted before it is in the queue, so a take never counts below zero.
    waiting.events += 1;
    waiting.bytes += weightOf(event);
    waiting.queue.push(std::move(event));
}

// A read never takes more bytes than the byte bound has room for; the events
// one read makes may pass the event bound, after which reading stops.
// Held back is marked before the counts are read: a take that lowers them
// afterwards finds the mark and wakes the network thread.
size_t XJnetCore::receiveAllowance(CallbackSlot dataSlot) const {
    const WaitingEvents& waiting = waiting_[queueIndexOf(dataSlot)];
    waiting.heldBack = true;
    const size_t bytes = waiting.bytes.load();
    if (waiting.events.load() >= maxUndeliveredEvents || bytes >= maxUndeliveredBytes) return 0;
    waiting.heldBack = false;
    return maxUndeliveredBytes - bytes;
}

std::optional<NetEvent> XJnetCore::takeEvent() {
    for (size_t turn = 1; turn <= waiting_.size(); ++turn) {
        const size_t index = (lastServed_ + turn) % waiting_.size();
        WaitingEvents& waiting = waiting_[index];
        std::optional<NetEvent> event = waiting.queue.takeFront();
        if (!event) continue;
        waiting.events -= 1;
        waiting.bytes -= weightOf(*event);
        if (waiting.heldBack.exchange(false)) wakeup_.signal();
        lastServed_ = index;
        return event;
    }
    return std::nullopt;
}

void XJnetCore::dropEvents() {
    while (takeEvent()) {
    }
}

size_t XJnetCore::queuedEventCount() const {
    size_t total = 0;
    for (const WaitingEvents& waiting : waiting_) total += waiting.queue.size();
    return total;
}
