#include "KeyedScheduleTarget.h"

#include "RootRegistry.h"
#include "StableObjectHash.h"

#include <unordered_map>

namespace {

// The live holders by their objects' stable hashes. Never destroyed:
// schedules may end after the program's static objects.
std::unordered_multimap<uint32_t, KeyedScheduleTarget*>& liveTargets() {
    static auto* targets = new std::unordered_multimap<uint32_t, KeyedScheduleTarget*>();
    return *targets;
}

} // namespace

KeyedScheduleTarget::KeyedScheduleTarget(JSContext* cx, JSObject* object)
    : object_(object), hash_(jsb::stableHashOf(object)) {
    addNamedObjectRoot(cx, &object_, "keyed schedule target");
    liveTargets().emplace(hash_, this);
}

KeyedScheduleTarget::~KeyedScheduleTarget() {
    auto range = liveTargets().equal_range(hash_);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == this) {
            liveTargets().erase(it);
            break;
        }
    }
    stamp_.release(object_);
}

std::shared_ptr<KeyedScheduleTarget> KeyedScheduleTarget::acquire(JSContext* cx, JS::HandleObject object) {
    if (void* key = find(object)) return static_cast<KeyedScheduleTarget*>(key)->shared_from_this();
    return std::make_shared<KeyedScheduleTarget>(cx, object);
}

void* KeyedScheduleTarget::find(JS::HandleObject object) {
    uint32_t hash = 0;
    if (!jsb::findStableHash(object, &hash)) return nullptr;
    auto range = liveTargets().equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->holds(object)) return it->second->key();
    }
    return nullptr;
}
