#include "physics/PhysicsObjects.h"

#include <unordered_map>

namespace chipmunk62 {

namespace {

std::unordered_map<const void*, LiveObject> liveObjects;
// Each live arbiter with its space.
std::unordered_map<const void*, cpSpace*> liveArbiters;
int arbiterScopeDepth = 0;
const char* lastRefusal = nullptr;

} // namespace

Family familyOf(Kind kind) {
    switch (kind) {
    case Kind::Space: return Family::Space;
    case Kind::Body: return Family::Body;
    case Kind::CircleShape:
    case Kind::SegmentShape:
    case Kind::PolyShape: return Family::Shape;
    case Kind::Arbiter: return Family::Arbiter;
    default: return Family::Constraint;
    }
}

void track(const void* handle, Kind kind) {
    if (handle) liveObjects[handle] = LiveObject{kind};
}

void untrack(const void* handle) { liveObjects.erase(handle); }

LiveObject* liveObject(const void* handle) {
    auto found = liveObjects.find(handle);
    return found == liveObjects.end() ? nullptr : &found->second;
}

bool isLive(const void* handle, Family family) {
    if (family == Family::Arbiter) return liveArbiters.count(handle) != 0;
    const LiveObject* object = liveObject(handle);
    return object && !object->going && familyOf(object->kind) == family;
}

bool isLiveKind(const void* handle, Kind kind) {
    if (kind == Kind::Arbiter) return liveArbiters.count(handle) != 0;
    const LiveObject* object = liveObject(handle);
    return object && !object->going && object->kind == kind;
}

std::vector<void*> liveOf(Family family) {
    std::vector<void*> found;
    for (const auto& entry : liveObjects) {
        if (familyOf(entry.second.kind) == family) found.push_back(const_cast<void*>(entry.first));
    }
    return found;
}

ArbiterScope::ArbiterScope() { ++arbiterScopeDepth; }

ArbiterScope::~ArbiterScope() {
    if (--arbiterScopeDepth == 0) liveArbiters.clear();
}

void markArbiterLive(cpArbiter* arbiter, cpSpace* space) {
    if (arbiterScopeDepth > 0) liveArbiters[arbiter] = space;
}

void endArbitersOf(cpSpace* space) {
    for (auto it = liveArbiters.begin(); it != liveArbiters.end();) {
        it = it->second == space ? liveArbiters.erase(it) : std::next(it);
    }
}

const char* takeRefusal() {
    const char* message = lastRefusal;
    lastRefusal = nullptr;
    return message;
}

bool refuse(const char* message) {
    lastRefusal = message;
    return false;
}

} // namespace chipmunk62
