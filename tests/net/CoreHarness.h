#pragma once

#include "LoopbackPeer.h"
#include "XJnetCore.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

std::ostream& operator<<(std::ostream& out, CallbackSlot slot);

// The two connections, for the tests that run on each.
struct Connection {
    const char* name;
    ConnectionId id;
    CallbackSlot open;
    CallbackSlot close;
};
inline const Connection connections[] = {
    {"dispatch", dispatchConnectionId, CallbackSlot::OpenDispatch, CallbackSlot::CloseDispatch},
    {"room", roomConnectionId, CallbackSlot::OpenRoom, CallbackSlot::CloseRoom},
};

// A core whose keep-alive clock the test sets, driven pass by pass on the
// test's thread, with a loopback server and the events collected so far.
// Host names resolve only through the names the test gives in knownHosts
// (name -> dotted address), never through the system's name service.
class CoreHarness : public ::testing::Test {
protected:
    using Bytes = LoopbackPeer::Bytes;

    CoreHarness();
    ~CoreHarness() override;

    std::map<std::string, std::string> knownHosts;
    // Every name the connections asked the lookup for, in order.
    std::vector<std::string> askedNames;

    int32_t now = 1700000000;
    XJnetCore core{[this] { return now; }};
    LoopbackPeer peer;
    std::vector<NetEvent> events;

    NetConnection& room() { return core.connection(roomConnectionId); }
    NetConnection& dispatch() { return core.connection(dispatchConnectionId); }

    // Runs passes until the condition holds (true) or the time is up (false).
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(3));
    void runPasses(int count);
    // Connects the connection to the server and forgets the events so far.
    void connect(ConnectionId id, LoopbackPeer& server);
    void connectRoom() { connect(roomConnectionId, peer); }
    // Queues frames of the largest payload, each once the one before has
    // left the output buffer, until a server that reads nothing has stopped
    // taking bytes: the output buffer holds bytes that have not moved for a
    // while. False when that does not happen in 20 s.
    bool fillUntilStuck(NetConnection& connection);

    std::vector<CallbackSlot> slots() const;
    std::vector<Bytes> payloadsOf(CallbackSlot slot) const;
    bool sawSlot(CallbackSlot slot, size_t times = 1) const;

private:
    void collect();
};
