#pragma once

#include "ScriptContextStamp.h"

#include <jsapi.h>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace cocos2d {
class Scheduler;
}

// The key under which the scheduler's keyed form files a script object's
// schedules. The collector moves objects, so the engine never sees an
// object's address: it sees this holder's, which stays put while any keyed
// schedule of the object lives (each engine callback shares it). The holder
// roots its object; it goes with the last schedule that shares it. An
// object's holder is found at the same cost however many there are. It knows
// the schedulers that hold its schedules, so that they can all be taken off
// when the object's native dies.
class KeyedScheduleTarget : public std::enable_shared_from_this<KeyedScheduleTarget> {
public:
    // A schedule's hold on its holder, kept by the engine callback: the
    // holder counts the scheduler while the callback lives.
    class Placement {
    public:
        Placement(std::shared_ptr<KeyedScheduleTarget> holder, cocos2d::Scheduler* scheduler);
        ~Placement();
        Placement(const Placement&) = delete;
        Placement& operator=(const Placement&) = delete;

    private:
        std::shared_ptr<KeyedScheduleTarget> holder_;
        cocos2d::Scheduler* scheduler_;
    };

    // The object's holder, made when it has none.
    static std::shared_ptr<KeyedScheduleTarget> acquire(JSContext* cx, JS::HandleObject object);
    // The engine key of the object's live holder; null when it has none.
    static void* find(JS::HandleObject object);
    // Takes every keyed schedule of the object off every scheduler.
    static void unscheduleAll(JS::HandleObject object);

    explicit KeyedScheduleTarget(JSContext* cx, JSObject* object);
    ~KeyedScheduleTarget();
    KeyedScheduleTarget(const KeyedScheduleTarget&) = delete;
    KeyedScheduleTarget& operator=(const KeyedScheduleTarget&) = delete;

    void* key() { return this; }
    // What the engine callback of a schedule on the scheduler keeps.
    std::shared_ptr<Placement> placedOn(cocos2d::Scheduler* scheduler);

private:
    bool holds(JSObject* object) const { return !stamp_.isStale() && object_.get() == object; }

    JS::Heap<JSObject*> object_;
    uint32_t hash_; // the object's stable hash, its place among the live holders
    ScriptContextStamp stamp_;
    // The schedulers holding schedules of the object, each with their count.
    std::vector<std::pair<cocos2d::Scheduler*, size_t>> schedulers_;
};
