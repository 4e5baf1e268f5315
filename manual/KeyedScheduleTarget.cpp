#include "KeyedScheduleTarget.h"

#include "RootRegistry.h"
#include "StableHashIndex.h"

namespace {

// The live holders by their objects' stable hashes. Never destroyed:
// schedules may end after the program's static objects.
StableHashIndex<KeyedScheduleTarget>& liveTargets() {
    static auto* targets = new StableHashIndex<KeyedScheduleTarget>();
    return *targets;
}

} // namespace

KeyedScheduleTarget::KeyedScheduleTarget(JSContext* cx, JSObject* object)
    : object_(object), hash_(jsb::stableHashOf(object)) {
    addNamedObjectRoot(cx, &object_, "keyed schedule target");
    liveTargets().add(hash_, this);
}

KeyedScheduleTarget::~KeyedScheduleTarget() {
    liveTargets().remove(hash_, this);
    stamp_.release(object_);
}

std::shared_ptr<KeyedScheduleTarget> KeyedScheduleTarget::acquire(JSContext* cx, JS::HandleObject object) {
    if (void* key = find(object)) return static_cast<KeyedScheduleTarget*>(key)->shared_from_this();
    return std::make_shared<KeyedScheduleTarget>(cx, object);
}

void* KeyedScheduleTarget::find(JS::HandleObject object) {
    KeyedScheduleTarget* holder =
        liveTargets().find(object, [&](const KeyedScheduleTarget& target) { return target.holds(object); });
    return holder ? holder->key() : nullptr;
}
