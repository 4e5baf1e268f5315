#include "CoreHarness.h"

#include <algorithm>

std::ostream& operator<<(std::ostream& out, CallbackSlot slot) {
    static const char* const names[] = {"OpenDispatch", "OpenRoom",      "DataDispatch",  "DataRoom",
                                        "ErrorDispatch", "ErrorRoom", "CloseDispatch", "CloseRoom"};
    return out << names[static_cast<size_t>(slot)];
}

void CoreHarness::collect() {
    while (std::optional<NetEvent> event = core.takeEvent()) events.push_back(std::move(*event));
}

bool CoreHarness::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    collect();
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        core.runPass();
        collect();
    }
    return true;
}

void CoreHarness::runPasses(int count) {
    for (int i = 0; i < count; ++i) core.runPass();
    collect();
}

void CoreHarness::connectRoom() {
    core.queueConnect(roomConnectionId, "127.0.0.1", peer.port());
    ASSERT_TRUE(runUntil([&] { return room().state() == ConnectionState::Connected; }));
    ASSERT_TRUE(peer.accept());
    events.clear();
}

std::vector<CallbackSlot> CoreHarness::slots() const {
    std::vector<CallbackSlot> result;
    for (const NetEvent& event : events) result.push_back(event.slot);
    return result;
}

std::vector<CoreHarness::Bytes> CoreHarness::payloadsOf(CallbackSlot slot) const {
    std::vector<Bytes> result;
    for (const NetEvent& event : events) {
        if (event.slot == slot) result.push_back(event.data);
    }
    return result;
}

bool CoreHarness::sawSlot(CallbackSlot slot, size_t times) const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                             [&](const NetEvent& event) { return event.slot == slot; })) >= times;
}
