#pragma once

#include "ScriptContextStamp.h"

#include <jsapi.h>
#include <cstdint>
#include <memory>

// The key under which the scheduler's keyed form files a script object's
// schedules. The collector moves objects, so the engine never sees an
// object's address: it sees this holder's, which stays put while any keyed
// schedule of the object lives (each engine callback shares it). The holder
// roots its object; it goes with the last schedule that shares it. An
// object's holder is found at the same cost however many there are.
class KeyedScheduleTarget : public std::enable_shared_from_this<KeyedScheduleTarget> {
public:
    // The object's holder, made when it has none.
    static std::shared_ptr<KeyedScheduleTarget> acquire(JSContext* cx, JS::HandleObject object);
    // The engine key of the object's live holder; null when it has none.
    static void* find(JS::HandleObject object);

    explicit KeyedScheduleTarget(JSContext* cx, JSObject* object);
    ~KeyedScheduleTarget();
    KeyedScheduleTarget(const KeyedScheduleTarget&) = delete;
    KeyedScheduleTarget& operator=(const KeyedScheduleTarget&) = delete;

    void* key() { return this; }

private:
    bool holds(JSObject* object) const { return !stamp_.isStale() && object_.get() == object; }

    JS::Heap<JSObject*> object_;
    uint32_t hash_; // the object's stable hash, its place among the live holders
    ScriptContextStamp stamp_;
};
