/*
 * Runs a network core one pass at a time on the calling thread and gathers the events it gives
 * out, so that a test can wait for a condition and then look at what happened. Each wait or batch
 * of passes drains the core's events into one list, which the query methods read without changing
 * and which connecting empties. While a harness lives, the name lookup shared by the process
 * answers from its table of known hosts.
 */
#include "CoreHarness.h"

#include "Ipv4Resolver.h"

#include <algorithm>
#include <arpa/inet.h>

std::ostream& operator<<(std::ostream& out, CallbackSlot slot) {
    // The slot's value is the index here, so the names must stay in the order of the enumerators,
    // and a new slot needs its name at the same place.
    static const char* const names[] = {"OpenDispatch", "OpenRoom",      "DataDispatch",  "DataRoom",
                                        "ErrorDispatch", "ErrorRoom", "CloseDispatch", "CloseRoom"};
    return out << names[static_cast<size_t>(slot)];
}

CoreHarness::CoreHarness() {
    platform::setNameLookup([this](const std::string& name) -> std::optional<in_addr> {
        // Recorded before the search, so names that fail to resolve are listed too. An unknown
        // name and an address that does not parse both give an empty result.
        askedNames.push_back(name);
        const auto known = knownHosts.find(name);
        in_addr address{};
        if (known == knownHosts.end() || ::inet_pton(AF_INET, known->second.c_str(), &address) != 1) return {};
        return address;
    });
}

// Later tests of the process know no names at all.
CoreHarness::~CoreHarness() {
    // The lookup set by the constructor captures this harness, so it has to be replaced before the
    // harness is gone.
    platform::setNameLookup([](const std::string&) { return std::optional<in_addr>(); });
}

void CoreHarness::collect() {
    while (std::optional<NetEvent> event = core.takeEvent()) events.push_back(std::move(*event));
}

bool CoreHarness::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Events already waiting count for the first check, so a condition that already holds returns
    // true without running a pass.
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

void CoreHarness::connect(ConnectionId id, LoopbackPeer& server) {
    core.queueConnect(id, "127.0.0.1", server.port());
    // The client can reach Connected before the server accepts, since the system completes the
    // handshake for a listening socket. A failed assertion leaves only this function, and the
    // calling test goes on.
    ASSERT_TRUE(runUntil([&] { return core.connection(id).state() == ConnectionState::Connected; }));
    ASSERT_TRUE(server.accept());
    events.clear();
}

bool CoreHarness::fillUntilStuck(NetConnection& connection) {
    using Clock = std::chrono::steady_clock;
    const Bytes payload(NetPacket::maxPayloadBytes, 0x5A);
    // The server's system may still take bytes a while after the output
    // buffer first stops draining (a late window update or probe).
    const auto settle = std::chrono::milliseconds(300);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    size_t lastLength = 0;
    Clock::time_point unchangedSince = Clock::now();
    while (Clock::now() < deadline) {
        // A new frame is queued only once the output is empty, so whatever length remains belongs
        // to a single frame. A refused frame ends the attempt with false.
        if (connection.outLength() == 0 && !connection.queueFrame(payload.data(), payload.size())) return false;
        core.runPass();
        collect();
        const size_t length = connection.outLength();
        // An empty buffer or any change in length restarts the wait, so only the same non-zero
        // length seen for more than 300 ms counts as stuck.
        if (length == 0 || length != lastLength) {
            lastLength = length;
            unchangedSince = Clock::now();
        } else if (Clock::now() - unchangedSince > settle) {
            return true;
        }
    }
    return false;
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
