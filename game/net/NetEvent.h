#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The script callbacks an event can be meant for, in the order of the
// script class's callback properties.
enum class CallbackSlot : uint8_t {
    OpenDispatch,
    OpenRoom,
    DataDispatch,
    DataRoom,
    ErrorDispatch,
    ErrorRoom,
    CloseDispatch,
    CloseRoom,
};
constexpr size_t callbackSlotCount = 8;

// One event on its way from the network thread to the main thread. It names
// the callback by its slot and by the ticket the slot held when the event
// was made: the main thread delivers it only while the slot still holds that
// ticket, so an event never reaches a callback that replaced its own.
struct NetEvent {
    CallbackSlot slot = CallbackSlot::OpenDispatch;
    uint64_t ticket = 0; // 0: the slot was empty
    std::vector<uint8_t> data;
};

// Where a connection hands its events, and how it tells the network thread
// that it has work.
class NetEventSink {
public:
    virtual ~NetEventSink() = default;
    virtual void pushEvent(CallbackSlot slot, const uint8_t* bytes, size_t size) = 0;
    // How many more bytes the connection whose data events go to the slot
    // may read now; 0 holds it back until its waiting events are taken.
    virtual size_t receiveAllowance(CallbackSlot dataSlot) const = 0;
    // Any thread: the scripts queued something the connection may act on
    // without waiting for its socket.
    virtual void outgoingQueued() = 0;
};
