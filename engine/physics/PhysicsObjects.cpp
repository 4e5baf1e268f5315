/*
 * Keeps the register of the objects the adapter made, by address and serial number, and the
 * arbiters handed out. isLive and isLiveKind ask the probe first and read the register after. They
 * look an arbiter up in liveArbiters instead, which empties when the outermost scope ends, while
 * handedOut remembers it until its pair or space ends so that the watcher can be told.
 */
#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace chipmunk62 {

namespace {

// Each live object with the number it was made under.
struct Entry {
    LiveObject object;
    std::uint64_t serial;
};
std::unordered_map<const void*, Entry> liveObjects;
// Raised before use, so the first object is number 1 and 0 is left for a WatchedObject that names
// none.
std::uint64_t lastSerial = 0;
// Each live arbiter with its space.
std::unordered_map<const void*, cpSpace*> liveArbiters;
int arbiterScopeDepth = 0;
// The arbiters of each space handed out since their pairs began: the only
// ones the watcher can have objects for.
std::unordered_map<const cpSpace*, std::unordered_set<cpArbiter*>> handedOut;
EndedArbiterWatcher endedArbiterWatcher = nullptr;
const char* lastRefusal = nullptr;
LivenessProbe livenessProbe = nullptr;
bool probing = false;

void askLivenessProbe(const void* handle) {
    // A question asked by the probe itself is answered from the register as it stands, which keeps
    // isLive and the probe from calling each other without end.
    if (!livenessProbe || probing) return;
    probing = true;
    livenessProbe(handle);
    probing = false;
}

} // namespace

Family familyOf(Kind kind) {
    switch (kind) {
    case Kind::Space: return Family::Space;
    case Kind::Body: return Family::Body;
    case Kind::CircleShape:
    case Kind::SegmentShape:
    case Kind::PolyShape: return Family::Shape;
    case Kind::Arbiter: return Family::Arbiter;
    // The joints all end here, so a new kind that is not a joint needs a case of its own.
    default: return Family::Constraint;
    }
}

void track(const void* handle, Kind kind) {
    if (handle) liveObjects[handle] = Entry{LiveObject{kind}, ++lastSerial};
}

void untrack(const void* handle) { liveObjects.erase(handle); }

// The pointer holds good until the handle is untracked: adding other objects does not move the
// entry.
LiveObject* liveObject(const void* handle) {
    auto found = liveObjects.find(handle);
    return found == liveObjects.end() ? nullptr : &found->second.object;
}

namespace {

bool isLiveArbiter(const void* handle) {
    auto found = liveArbiters.find(handle);
    return found != liveArbiters.end() && !isWithdrawn(found->second);
}

} // namespace

bool isLive(const void* handle, Family family) {
    if (family == Family::Arbiter) return isLiveArbiter(handle);
    askLivenessProbe(handle);
    // Looked up after the probe, which may just have withdrawn the object.
    const LiveObject* object = liveObject(handle);
    return object && !object->withdrawn && !object->going && familyOf(object->kind) == family;
}

bool isLiveKind(const void* handle, Kind kind) {
    if (kind == Kind::Arbiter) return isLiveArbiter(handle);
    askLivenessProbe(handle);
    const LiveObject* object = liveObject(handle);
    return object && !object->withdrawn && !object->going && object->kind == kind;
}

bool isKept(const void* handle, Family family) {
    const LiveObject* object = liveObject(handle);
    return object && !object->going && familyOf(object->kind) == family;
}

void withdraw(const void* handle) {
    LiveObject* object = liveObject(handle);
    if (!object) return;
    object->withdrawn = true;
    // Reads the space's memory, so a space has to be withdrawn before it is freed.
    if (object->kind == Kind::Space) withdraw(static_cast<const cpSpace*>(handle)->staticBody);
}

bool isWithdrawn(const void* handle) {
    askLivenessProbe(handle);
    const LiveObject* object = liveObject(handle);
    return object && object->withdrawn;
}

void probeLivenessWith(LivenessProbe asked) { livenessProbe = asked; }

std::vector<void*> liveOf(Family family) {
    std::vector<void*> found;
    for (const auto& entry : liveObjects) {
        if (familyOf(entry.second.object.kind) == family) found.push_back(const_cast<void*>(entry.first));
    }
    return found;
}

// Arbiters are not watched: they have no number.
WatchedObject watch(void* handle, Kind kind) {
    auto found = liveObjects.find(handle);
    if (found == liveObjects.end() || !isLiveKind(handle, kind)) return {};
    return {handle, found->second.serial};
}

bool isStillLive(const WatchedObject& watched, Kind kind) {
    auto found = liveObjects.find(watched.handle);
    // Say object 5 is freed and another is made at its address as 9: handle and kind match, but 9
    // is not 5, so the old watch is over.
    return found != liveObjects.end() && isLiveKind(watched.handle, kind) && found->second.serial == watched.serial;
}

ArbiterScope::ArbiterScope() { ++arbiterScopeDepth; }

ArbiterScope::~ArbiterScope() {
    if (--arbiterScopeDepth == 0) liveArbiters.clear();
}

void markArbiterLive(cpArbiter* arbiter, cpSpace* space) {
    // Outside a scope the arbiter does not become live, but it is still noted below for the
    // watcher.
    if (arbiterScopeDepth > 0) liveArbiters[arbiter] = space;
    handedOut[space].insert(arbiter);
}

void endArbitersOf(cpSpace* space) {
    for (auto it = liveArbiters.begin(); it != liveArbiters.end();) {
        it = it->second == space ? liveArbiters.erase(it) : std::next(it);
    }
    auto found = handedOut.find(space);
    if (found == handedOut.end()) return;
    // The set is moved out and its entry erased before the watcher runs, so a watcher that calls
    // back into these functions cannot disturb the loop.
    const std::unordered_set<cpArbiter*> arbiters = std::move(found->second);
    handedOut.erase(found);
    for (cpArbiter* arbiter : arbiters) {
        if (endedArbiterWatcher) endedArbiterWatcher(space, arbiter);
    }
}

void watchEndedArbiters(EndedArbiterWatcher watcher) { endedArbiterWatcher = watcher; }

void endArbiter(cpArbiter* arbiter, cpSpace* space) {
    liveArbiters.erase(arbiter);
    auto found = handedOut.find(space);
    if (found != handedOut.end()) {
        found->second.erase(arbiter);
        if (found->second.empty()) handedOut.erase(found);
    }
    if (endedArbiterWatcher) endedArbiterWatcher(space, arbiter);
}

SpaceUses::SpaceUses(const std::vector<cpSpace*>& spaces, SpaceUse::PostSteps postSteps) : postSteps_(postSteps) {
    for (cpSpace* space : spaces) add(space);
}

void SpaceUses::add(cpSpace* space) {
    if (!space || std::find(spaces_.begin(), spaces_.end(), space) != spaces_.end()) return;
    spaces_.push_back(space);
    // SpaceUse can be neither copied nor moved; a deque builds it in place and leaves those before
    // it where they are.
    uses_.emplace_back(space, postSteps_);
}

const char* takeRefusal() {
    const char* message = lastRefusal;
    lastRefusal = nullptr;
    return message;
}

bool refuse(const char* message) {
    // Only the pointer is kept, so the text must last until takeRefusal's caller has read it; a
    // second refusal before that replaces the first.
    lastRefusal = message;
    return false;
}

} // namespace chipmunk62
