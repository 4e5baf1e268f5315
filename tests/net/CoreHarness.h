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
    // Connects the room connection to the peer and forgets the events so far.
    void connectRoom();

    std::vector<CallbackSlot> slots() const;
    std::vector<Bytes> payloadsOf(CallbackSlot slot) const;
    bool sawSlot(CallbackSlot slot, size_t times = 1) const;

private:
    void collect();
};
