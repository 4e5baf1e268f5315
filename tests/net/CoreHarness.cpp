#include "CoreHarness.h"

#include "Ipv4Resolver.h"

#include <algorithm>
#include <arpa/inet.h>

std::ostream& operator<<(std::ostream& out, CallbackSlot slot) {
    static const char* const names[] = {"OpenDispatch", "OpenRoom",      "DataDispatch",  "DataRoom",
                                        "ErrorDispatch", "ErrorRoom", "CloseDispatch", "CloseRoom"};
    return out << names[static_cast<size_t>(slot)];
}

CoreHarness::CoreHarness() {
    platform::setNameLookup([this](const std::string& name) -> std::optional<in_addr> {
        askedNames.push_back(name);
        const auto known = knownHosts.find(name);
        in_addr address{};
        if (known == knownHosts.end() || ::inet_pton(AF_INET, known->second.c_str(), &address) != 1) return {};
        return address;
    });
}

// Later tests of the process know no names at all.
CoreHarness::~CoreHarness() {
    platform::setNameLookup([](const std::string&) { return std::optional<in_addr>(); });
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
