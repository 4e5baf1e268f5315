#include "physics/PhysicsPutOffCalls.h"

#include <deque>
#include <unordered_map>

namespace chipmunk62 {

namespace {

struct PutOffCall {
    cpPostStepFunc func;
    void* key;
    void* data;
};

// The calls waiting on each space that has any (or whose queue runs now).
std::unordered_map<cpSpace*, std::deque<PutOffCall>> waiting;

// Chipmunk's post-step call of a space: runs what waits, the calls put off
// meanwhile included. The queue is looked up again after each call, which
// may have put off more.
void runWaiting(cpSpace* space, void*, void*) {
    for (;;) {
        auto found = waiting.find(space);
        if (found == waiting.end()) return;
        if (found->second.empty()) {
            waiting.erase(found);
            return;
        }
        const PutOffCall call = found->second.front();
        found->second.pop_front();
        call.func(space, call.key, call.data);
    }
}

} // namespace

void putOff(cpSpace* space, cpPostStepFunc func, void* key, void* data) {
    auto [found, fresh] = waiting.try_emplace(space);
    found->second.push_back({func, key, data});
    // Keyed by the space: the adapter gives Chipmunk no other post-step call.
    if (fresh) ::cpSpaceAddPostStepCallback(space, runWaiting, space, nullptr);
}

void dropPutOffCalls(cpSpace* space) { waiting.erase(space); }

} // namespace chipmunk62
