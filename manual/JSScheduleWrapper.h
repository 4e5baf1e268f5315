#pragma once

#include "JSCallbackWrapper.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"

#include <cstdint>
#include <functional>

// The engine scheduler's target for a script's timer or per-frame update:
// calls the script function (a timer) or the "update" method of the this
// object (an update) on each tick. Every wrapper that scripts schedule is
// listed under its target object and under its function, so that later
// calls find it again and the host can pause, resume and drop the
// schedules of a node as it enters and leaves the stage. A wrapper belongs
// to the one scheduler it was handed to: a target scheduled on two
// schedulers has a wrapper on each, so that leaving one leaves the other's.
class JSScheduleWrapper : public JSCallbackWrapper {
public:
    JSScheduleWrapper() = default;
    ~JSScheduleWrapper() override;

    // The target object when no native stands for it: rooted while held.
    void holdScriptTarget(JSObject* target);
    JSObject* getPureJSTarget() const;

    void setPriority(int32_t priority) { priority_ = priority; }
    int32_t getPriority() const { return priority_; }
    void setUpdateSchedule(bool isUpdate) { isUpdateSchedule_ = isUpdate; }
    bool isUpdateSchedule() const { return isUpdateSchedule_; }
    // The scheduler the wrapper was handed to (retained): where the host
    // pauses and resumes the schedules of a target that is not a node, and
    // where the wrapper takes itself out when it dies.
    void setScheduler(cocos2d::Scheduler* scheduler);
    cocos2d::Scheduler* getScheduler() const { return scheduler_; }
    // Takes the wrapper's timers and update off its scheduler.
    void unscheduleAll();

    // Timer tick: calls the function with this = the this value and dt.
    // A function value that is no function is never called; a throw is
    // reported and goes no further.
    void onScheduleTick(float dt);
    // Per-frame update: calls the this object's current "update" with dt,
    // by the same rules.
    void update(float dt);

    // Counts the wrappers that have died: while it stays, a wrapper's
    // address still stands for the same this object.
    static unsigned int deaths() { return deaths_; }

    // The wrappers listed under a target object; null when none. The list
    // stays the table's.
    static cocos2d::__Array* findTargetWrappers(JS::HandleObject target);
    static void addTargetWrapper(JS::HandleObject target, JSScheduleWrapper* wrapper);
    static void addFunctionWrapper(JS::HandleValue function, JSScheduleWrapper* wrapper);
    // Forgets a target's wrappers: out of the target table and out of every
    // function list. Unschedules nothing in the engine.
    static void dropTargetWrappers(JS::HandleObject target);
    static void clearWrapperTables();
    // Takes one wrapper out of its target's list and out of its function's.
    static void forgetWrapper(JS::HandleObject target, JSScheduleWrapper* wrapper);
    // Takes each wrapper of the target that the test picks off its scheduler,
    // then out of both tables.
    using Pick = std::function<bool(const JSScheduleWrapper&)>;
    static void dropWrappers(JS::HandleObject target, const Pick& picked);
    // Applies the scheduler operation to each wrapper of the target, on the
    // wrapper's own scheduler; only to those of `only` when one is given.
    static void applyToWrappers(JS::HandleObject target, cocos2d::Scheduler* only,
                                void (cocos2d::Scheduler::*operation)(void*));
    // Takes every script schedule of the object, keyed ones too, off every
    // scheduler: the object's native is dying.
    static void dropAllSchedules(JS::HandleObject target);
    // Takes out of both tables the wrappers handed to the scheduler that its
    // unscheduling at that minimum priority stopped: every timer and every
    // update of that priority or more.
    static void dropWrappersAtMinPriority(int32_t minPriority, cocos2d::Scheduler* scheduler);

private:
    static unsigned int deaths_;

    JS::Heap<JSObject*> pureJSTarget_;
    int32_t priority_ = 0;
    bool isUpdateSchedule_ = false;
    cocos2d::Scheduler* scheduler_ = nullptr;
};
