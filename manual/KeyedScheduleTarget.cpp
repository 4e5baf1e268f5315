/*
 * Gives a script object a fixed address to serve as its scheduler key, and counts the object's
 * live schedules for each scheduler. Each Placement shares ownership of the holder and adds one to
 * its scheduler's count, so the holder dies with its last owner. Live holders are indexed by
 * stable hash, which the constructor and destructor keep in step.
 */
#include "KeyedScheduleTarget.h"

#include "RootRegistry.h"
#include "StableHashIndex.h"
#include "base/Scheduler.h"

#include <algorithm>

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
    // The hash kept from construction must be the one used here, or the index would keep a pointer
    // to a dead holder.
    liveTargets().remove(hash_, this);
    stamp_.release(object_);
}

std::shared_ptr<KeyedScheduleTarget> KeyedScheduleTarget::acquire(JSContext* cx, JS::HandleObject object) {
    // A live holder is shared, never doubled, so that one object has one key. Sharing through
    // shared_from_this needs a holder that a shared_ptr already owns, hence make_shared below.
    if (void* key = find(object)) return static_cast<KeyedScheduleTarget*>(key)->shared_from_this();
    return std::make_shared<KeyedScheduleTarget>(cx, object);
}

void* KeyedScheduleTarget::find(JS::HandleObject object) {
    // Different objects may have equal hashes, so the test also compares the object itself; a
    // holder with a stale stamp matches nothing.
    KeyedScheduleTarget* holder =
        liveTargets().find(object, [&](const KeyedScheduleTarget& target) { return target.holds(object); });
    return holder ? holder->key() : nullptr;
}

void KeyedScheduleTarget::unscheduleAll(JS::HandleObject object) {
    void* key = find(object);
    if (!key) return;
    // Unscheduling may free the holder, and changes its list.
    const std::shared_ptr<KeyedScheduleTarget> holder = static_cast<KeyedScheduleTarget*>(key)->shared_from_this();
    std::vector<cocos2d::Scheduler*> schedulers;
    for (const auto& placed : holder->schedulers_) schedulers.push_back(placed.first);
    for (cocos2d::Scheduler* scheduler : schedulers) scheduler->unscheduleAllForTarget(key);
}

std::shared_ptr<KeyedScheduleTarget::Placement> KeyedScheduleTarget::placedOn(cocos2d::Scheduler* scheduler) {
    return std::make_shared<Placement>(shared_from_this(), scheduler);
}

KeyedScheduleTarget::Placement::Placement(std::shared_ptr<KeyedScheduleTarget> holder, cocos2d::Scheduler* scheduler)
    : holder_(std::move(holder)), scheduler_(scheduler) {
    auto& schedulers = holder_->schedulers_;
    auto found = std::find_if(schedulers.begin(), schedulers.end(),
                              [&](const auto& placed) { return placed.first == scheduler; });
    if (found == schedulers.end()) {
        schedulers.emplace_back(scheduler, 1);
    } else {
        ++found->second;
    }
}

KeyedScheduleTarget::Placement::~Placement() {
    auto& schedulers = holder_->schedulers_;
    auto found = std::find_if(schedulers.begin(), schedulers.end(),
                              [&](const auto& placed) { return placed.first == scheduler_; });
    // With two schedules on one scheduler the count is 2: the first to end leaves 1 and the entry
    // stays, the second leaves 0 and erases it.
    if (found != schedulers.end() && --found->second == 0) schedulers.erase(found);
}
