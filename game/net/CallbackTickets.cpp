/*
 * Numbers callbacks from one counter shared by the slots, starting at 1.
 */
#include "CallbackTickets.h"

uint64_t CallbackTickets::issue(CallbackSlot slot) {
    const uint64_t ticket = ++lastIssued_;
    tickets_[index(slot)].store(ticket);
    return ticket;
}

void CallbackTickets::clearAll() {
    for (auto& ticket : tickets_) ticket.store(0);
}
