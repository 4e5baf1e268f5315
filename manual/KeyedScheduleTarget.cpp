#include "KeyedScheduleTarget.h"

#include "RootRegistry.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed: schedules may end after the program's static objects.
std::vector<std::weak_ptr<KeyedScheduleTarget>>& liveTargets() {
    static auto* targets = new std::vector<std::weak_ptr<KeyedScheduleTarget>>();
    return *targets;
}

} // namespace

KeyedScheduleTarget::KeyedScheduleTarget(JSContext* cx, JSObject* object) : object_(object) {
    addNamedObjectRoot(cx, &object_, "keyed schedule target");
}

KeyedScheduleTarget::~KeyedScheduleTarget() { stamp_.release(object_); }

std::shared_ptr<KeyedScheduleTarget> KeyedScheduleTarget::acquire(JSContext* cx, JS::HandleObject object) {
    auto& targets = liveTargets();
    targets.erase(std::remove_if(targets.begin(), targets.end(), [](const auto& t) { return t.expired(); }),
                  targets.end());
    for (const auto& weak : targets) {
        auto target = weak.lock();
        if (target && target->holds(object)) return target;
    }
    auto target = std::make_shared<KeyedScheduleTarget>(cx, object);
    targets.push_back(target);
    return target;
}

void* KeyedScheduleTarget::find(JS::HandleObject object) {
    for (const auto& weak : liveTargets()) {
        auto target = weak.lock();
        if (target && target->holds(object)) return target->key();
    }
    return nullptr;
}
