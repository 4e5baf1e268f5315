#pragma once

#include "JSCallbackWrapper.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct JSScheduleListing;

// The engine scheduler's target for a script's timer or per-frame update:
// calls the script function (a timer) or the "update" method of the this
// object (an update) on each tick. A wrapper belongs to the one scheduler it
// was made for: a target scheduled on two schedulers has a wrapper on each,
// so that leaving one leaves the other's.
//
// The scheduler holds the wrapper while its schedule lives, and the wrapper
// is listed under its target object meanwhile, so that later calls find it
// (by its function, or as the target's update) and the host can pause,
// resume and drop the schedules of a node as it enters and leaves the
// stage. Once its schedule ends, however it ends (unscheduled, its repeats
// run out, every schedule of the scheduler taken off, the scheduler gone),
// the wrapper leaves the list and goes with its function, its this value
// and what they hold; a later call with the same function makes a new one.
//
// Every end settles the target's pause on the scheduler in one place, when
// the scheduler lets go of the wrapper: at once, or after the wrapper's own
// call when one is under way. The pause stays while the target has wrappers
// there, listed or in such a call; the last to end keeps it when it ended in
// a call of its own (see PausedScriptTargets), and lets it go otherwise. A
// wrapper whose schedule ends during its own call leaves its target's order
// at once, whichever call ended it (taken off through the wrapper, or by the
// scheduler alone: its unscheduleAll), before any later call finds or
// pauses the target's schedules there: a pause asked for once the target's
// last schedule has ended changes nothing.
class JSScheduleWrapper : public JSCallbackWrapper {
public:
    JSScheduleWrapper() = default;
    ~JSScheduleWrapper() override;

    // A wrapper for the target on the scheduler, listed under the target: a
    // timer of the function, or the target's update. Held by the caller
    // alone until it is scheduled.
    static cocos2d::RefPtr<JSScheduleWrapper> create(JS::HandleObject target, JS::HandleValue function,
                                                     JS::HandleValue thisValue, cocos2d::Scheduler* scheduler,
                                                     bool isUpdate);

    // The target object when no native stands for it: rooted while held.
    void holdScriptTarget(JSObject* target);
    JSObject* getPureJSTarget() const;

    int32_t getPriority() const { return priority_; }
    bool isUpdateSchedule() const { return isUpdateSchedule_; }
    // The scheduler the wrapper was made for, while its schedule lives;
    // null once it ended.
    cocos2d::Scheduler* getScheduler() const { return scheduler_; }

    // Hands the wrapper to its scheduler, which holds it from then on: as
    // a timer, or as the per-frame update (of the priority given).
    void scheduleTimer(float interval, unsigned int repeat, float delay, bool paused);
    void scheduleUpdate(int32_t priority, bool paused);
    // Takes the wrapper's timer and update off its scheduler; the wrapper
    // leaves its target's list at once, even during its own call, and its
    // end settles its target's pause there once that call returns.
    void unscheduleAll();

    // Timer tick: calls the function with this = the this value and dt.
    // A function value that is no function is never called; a throw is
    // reported and goes no further.
    void onScheduleTick(float dt);
    // Per-frame update: calls the this object's current "update" with dt,
    // by the same rules.
    void update(float dt);

    // ---- the wrappers listed under a target object ----
    // The timer wrapper of the function on the scheduler; null when none.
    static JSScheduleWrapper* findTimer(JS::HandleObject target, cocos2d::Scheduler* scheduler,
                                        JS::HandleValue function);
    // The update wrapper on the scheduler; null when none.
    static JSScheduleWrapper* findUpdate(JS::HandleObject target, cocos2d::Scheduler* scheduler);
    // The first wrapper listed on the scheduler; null when none.
    static JSScheduleWrapper* findFirst(JS::HandleObject target, cocos2d::Scheduler* scheduler);
    // Every wrapper of the target, in the order listed.
    static std::vector<JSScheduleWrapper*> listedUnder(JS::HandleObject target);
    // Takes each wrapper of the target that the test picks off its
    // scheduler.
    using Pick = std::function<bool(const JSScheduleWrapper&)>;
    static void dropWrappers(JS::HandleObject target, const Pick& picked);
    // Pauses or resumes each wrapper of the target on the wrapper's own
    // scheduler (only those of `only` when one is given). The pause stays
    // with the target on each scheduler that paused a wrapper of it, for
    // the wrappers made there later, until the target resumes there or its
    // schedules there end (see PausedScriptTargets).
    static void setTargetPaused(JS::HandleObject target, cocos2d::Scheduler* only, bool paused);
    // Whether the target is paused on the scheduler: its pause kept there,
    // or else that of its first wrapper there. A schedule made for a paused
    // target starts paused.
    static bool isTargetPaused(JS::HandleObject target, cocos2d::Scheduler* scheduler);
    // Takes every script schedule of the object, keyed ones too, off every
    // scheduler, and its pauses with them: the object's native is dying.
    static void dropAllSchedules(JS::HandleObject target);
    // Ends every listed wrapper's schedule and empties the list: the
    // context is going.
    static void clearWrapperTables();

private:
    class Lease;

    std::shared_ptr<Lease> lease();
    void scheduleEnded();
    void unlist();
    void leaveListing(cocos2d::Scheduler* madeFor);
    void settleEnd(cocos2d::Scheduler* scheduler, bool ownCall);
    bool endedInItsCall() const;
    static JSScheduleWrapper* live(JSScheduleWrapper* wrapper);
    static bool holdsPause(JS::HandleObject target, cocos2d::Scheduler* scheduler);

    JS::Heap<JSObject*> pureJSTarget_;
    int32_t priority_ = 0;
    bool isUpdateSchedule_ = false;
    cocos2d::Scheduler* scheduler_ = nullptr;
    // Taken off its scheduler: the scheduler on which its end settles its
    // target's pause, until it does.
    cocos2d::Scheduler* endsOn_ = nullptr;
    // Its take-off is under way: an end that comes now comes outside any
    // call of its own.
    bool takingOff_ = false;
    // What every engine callback of the wrapper shares: the scheduler's hold.
    std::weak_ptr<Lease> lease_;
    // Its place under its target: the target's entry (from its making until
    // its end has settled the target's pause), its neighbours in the order
    // listed while it is listed, and its function's stable hash (a timer).
    JSScheduleListing* listing_ = nullptr;
    bool listed_ = false;
    JSScheduleWrapper* previous_ = nullptr;
    JSScheduleWrapper* next_ = nullptr;
    uint32_t functionHash_ = 0;
};
