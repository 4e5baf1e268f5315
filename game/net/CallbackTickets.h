#pragma once

#include "NetEvent.h"

#include <array>
#include <atomic>
#include <cstdint>

// The ticket of the callback each slot holds, readable from any thread. A
// callback gets a new ticket every time one is stored, never one used
// before; 0 means the slot is empty.
class CallbackTickets {
public:
    uint64_t current(CallbackSlot slot) const { return tickets_[index(slot)].load(); }
    // A fresh ticket for a callback just stored in the slot.
    uint64_t issue(CallbackSlot slot);
    void clear(CallbackSlot slot) { tickets_[index(slot)].store(0); }
    void clearAll();

private:
    static size_t index(CallbackSlot slot) { return static_cast<size_t>(slot); }

    std::array<std::atomic<uint64_t>, callbackSlotCount> tickets_{};
    std::atomic<uint64_t> lastIssued_{0};
};
