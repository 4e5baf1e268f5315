#pragma once

#include "base/HeldCall.h"
#include "base/KeyedList.h"
#include "base/Ref.h"

#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace cocos2d {

#define CC_REPEAT_FOREVER (UINT_MAX - 1)

// Calls what was scheduled: per-frame updates by priority, then timers with an
// interval, a repeat count and a first delay, then functions handed over from
// other threads. Everything is grouped by target, which pauses and resumes as
// a whole; a target's schedules are found at the same cost however many
// targets there are, and a timer among its target's at the same cost however
// many the target has.
//
// A schedule that ends, however it ends (unscheduled, its repeats run out,
// every schedule taken off, the scheduler gone), lets go of its callback and
// what the callback holds at once; one that ends during its own call lets go
// as soon as the call returns, so a callback is never freed under itself
// (an update run in a batch, once the batch hands back after its call).
//
// A target with no schedules is forgotten, pause and all, except while a
// call of one of its schedules runs: its pause then holds whatever of its
// schedules end or begin during the call (a one-shot that pauses its target
// and schedules itself again stays paused), while a pause asked for once
// the last has ended, however it ended, changes nothing, as for any target
// without schedules (what the call schedules next runs). A target still
// paused when the call that ended its last schedule returns keeps its
// pause after it, for what is scheduled for it later, until it is resumed
// or unscheduleAllForTarget takes it off (as a target that goes calls it: a
// node's cleanup and end do). An update moved to another priority keeps its
// target's pause as well.
class Scheduler : public Ref {
    struct PerFrame; // named by the frame lists below

public:
    using Callback = std::function<void(float)>;

    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    Scheduler();
    ~Scheduler() override;

    // Expires when the scheduler starts to go (before its callbacks are let
    // go of): a table that names the scheduler without holding it checks
    // this before it trusts the name.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Advances every schedule by dt seconds (times the time scale).
    void update(float dt);

    // A timer under (key, target). Scheduling the same pair again only
    // changes its interval. repeat is the number of calls after the first;
    // CC_REPEAT_FOREVER never ends.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    class FrameList;

    // Runs several per-frame calls in one go, for a caller whose single
    // calls cost more than their work (a script host entering script).
    class UpdateBatcher {
    public:
        virtual ~UpdateBatcher() = default;
        // Makes the per-frame calls of the list's places [first, end), all
        // of this batcher, in order, passing over each place whose target
        // is null (its call does not run now), and answers how many places
        // it dealt with (at least one). It stops after a call during which
        // scheduleChanged() was called, so that the scheduler looks at the
        // rest again; the scheduler then hands over what is left from the
        // next place on, so that a change costs the same however many are
        // left.
        virtual size_t runBatch(const FrameList& list, size_t first, size_t end, float dt) = 0;
        // A schedule was taken away or a target paused or resumed, in any
        // scheduler, while this batcher's batch ran.
        virtual void scheduleChanged() = 0;
        // Whether the call at the place of the list runs now, in one of
        // this batcher's batches (the update there is in the middle of its
        // call). An entry that ends during its own call in a batch is held,
        // pause and all, until its call returns, as one the scheduler calls
        // itself.
        virtual bool isCalling(const FrameList& list, size_t place) const = 0;
        // The call at the place of the list, one of this batcher's, started
        // or stopped running: told at once, whatever runs, so that a batcher
        // that keeps something by place (until the list goes: it may hold a
        // weak pointer to it) mends that place alone before its next batch.
        // Called while a script object is finalised too: only notes it.
        virtual void targetChanged(const FrameList& list, size_t place) {}
        // A list the batcher watches (FrameList::watch) is gone: what the
        // batcher kept of it may go. Called while a script object is
        // finalised too (a scheduler that goes with it): only lets go.
        virtual void listGone(const FrameList& list) {}
    };

    // The per-frame calls of one priority as a pass goes through them, in
    // the order scheduled. Each keeps its place while the list lasts: one
    // that stops running (paused, ended) leaves its place empty and one that
    // starts again takes it back, and a new one joins at the end. Once many
    // places are empty, or many calls wait beside the list, the scheduler
    // makes a new list and lets go of this one.
    class FrameList : public std::enable_shared_from_this<FrameList> {
    public:
        ~FrameList();
        size_t size() const { return slots_.size(); }
        // The target whose call is at the place; null while it does not run.
        void* target(size_t place) const { return slots_[place].running ? slots_[place].target : nullptr; }
        UpdateBatcher* batcher(size_t place) const { return slots_[place].batcher; }
        // The batcher hears of the list's end (listGone), so that what it
        // keeps of the list goes with it at once, at the cost of that list
        // alone; it must outlive the list.
        void watch(UpdateBatcher* batcher) const;

    private:
        friend class Scheduler;
        struct Slot {
            PerFrame* entry = nullptr; // null once the entry is gone
            void* target = nullptr;
            UpdateBatcher* batcher = nullptr;
            uint64_t order = 0;
            size_t run = 0; // in runEnds_
            bool running = false;
        };
        std::vector<Slot> slots_;
        // Where each run of places of one batcher ends (a call that no
        // batcher serves is a run of its own).
        std::vector<size_t> runEnds_;
        mutable std::vector<UpdateBatcher*> watchers_;
    };

    // A call on every frame, lower priorities first. Consecutive entries of
    // one batcher in a list are handed to it together; the callback serves
    // the calls it does not take.
    void schedulePerFrame(const Callback& callback, void* target, int priority, bool paused,
                          UpdateBatcher* batcher = nullptr);
    // An engine object is held through each of its updates: what the update
    // sets off (a script callback that removes the node) cannot free it
    // before the update returns.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        if constexpr (std::is_base_of_v<Ref, T>) {
            schedulePerFrame(heldCall(target, &T::update), target, priority, paused);
        } else {
            schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
        }
    }

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    // Every timer and every per-frame call but those of the system priority.
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);
    // The target's per-frame call, as it is now scheduled, stays through
    // unscheduleAll and unscheduleAllWithMinPriority, with its place and its
    // pause (an engine service's call, which is no script's to end): only
    // unscheduleUpdate, unscheduleAllForTarget and the scheduler's end end it.
    void keepUpdateThroughUnscheduleAll(void* target);
    // Entries of handler-id scheduling are never made by this engine: no id
    // names one, so there is nothing to stop.
    void unscheduleScriptEntry(unsigned int entryId) {}

    bool isScheduled(const std::string& key, void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;
    bool isUpdateScheduled(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;
    std::set<void*> pauseAllTargets();
    std::set<void*> pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(const std::set<void*>& targets);

    // Runs the function on the main thread at the end of the next update.
    // Safe to call from any thread.
    void performFunctionInCocosThread(std::function<void()> function);
    // Returns once a function waits for the next update, or after the time:
    // a loop with nothing else to do sleeps until another thread has work
    // for it.
    void waitForHandedOverFunction(std::chrono::milliseconds atMost);
    // Runs, now, the functions handed over so far (an update runs them at its
    // end), and answers how many were handed over meanwhile, which wait.
    size_t runHandedOverFunctions();

private:
    struct Timer;
    struct TimerSlot;
    struct TargetTimers;
    struct FrameGroup;
    struct TargetState;

    const std::shared_ptr<TargetState>& stateOf(void* target, bool paused);
    TargetState* findState(void* target) const;
    void forgetTargetIfIdle(void* target, const TargetState& state);
    void afterOwnCall(void* target, TargetState& state);
    Timer* findTimer(void* target, const std::string& key, SEL_SCHEDULE selector) const;
    void addTimer(Timer&& timer, bool paused);
    bool setPaused(TargetState& state, bool paused);
    void setLive(PerFrame& entry, bool live);
    void cancel(Timer& timer);
    void cancel(PerFrame& entry);
    template <class Entry>
    void retire(Entry& entry, std::vector<Entry*>& cancelled);
    template <class Entry, class Call>
    void callOut(Entry& entry, Call call);
    template <class Entry>
    void callReturned(Entry& entry);
    bool inBatchedCall(const PerFrame& entry) const;
    void endBatchedCalls();
    void letGoOfEnded();
    void erase(PerFrame& entry);
    void erase(Timer& timer);
    void runTimers(float dt);
    void visitSlot(size_t at, float dt);
    void runTimer(Timer& timer, float dt);
    float& elapsedOf(Timer& timer);
    void refreshThreshold(Timer& timer);
    void markSlot(Timer& timer, bool cancelled, bool paused);
    void takeOutOfResumed(Timer& timer);
    void tidyTimers(bool atPassStart);
    std::vector<Timer*> liveTimersInOrder() const;
    void runPerFrame(float dt);
    void runGroup(FrameGroup& group, uint64_t last, float dt);
    size_t runBatchFrom(const FrameList& list, size_t at, uint64_t bound, float dt);
    size_t runBatch(UpdateBatcher* batcher, const FrameList& list, size_t first, size_t end, float dt);
    void join(FrameGroup& group, PerFrame& entry);
    void addToList(FrameList& list, PerFrame& entry);
    void markPlace(FrameGroup& group, size_t place, bool running);
    void tidyFrames(FrameGroup& group, bool atPassStart);
    void noteChange();
    void dropCancelled();

    float timeScale_ = 1.0f;
    int updating_ = 0;
    // Per-frame entries by priority, each priority's in the order
    // scheduled, with the list a pass goes through (see FrameList) and the
    // running entries that wait beside it: a change marks one place, or puts
    // one entry in its place beside the list, and a pass never looks at the
    // calls that do not run but for their empty places. An entry cancelled
    // while an update runs stays, marked, until the update ends.
    std::map<int, FrameGroup> frames_;
    // Counts the entries put beside a list or taken from there: a pass finds
    // its place there again when it changed.
    uint64_t joinedRevision_ = 0;
    int framePasses_ = 0;
    uint64_t nextPerFrameOrder_ = 1;
    // Timers are passed in the order scheduled (each numbered as it is made).
    // A pass walks `walk_`, a flat array of what it needs to tell a timer
    // that is not due (its time so far and the time it waits for), so that
    // such a timer costs the same however many there are; only a timer that
    // is due is looked at itself. Timers of paused targets stay out of the
    // walk; those resumed since it was last rebuilt wait in `resumed_`, by
    // their order, which a pass goes through beside it (a resume, in any
    // order, puts one timer in its place there). A slot whose timer was
    // cancelled or paused is skipped, and the walk is rebuilt without such
    // slots once they are a quarter of it (never while a pass runs, so that
    // a pass's places hold).
    std::vector<TimerSlot> walk_;
    size_t deadSlots_ = 0;
    std::map<uint64_t, Timer*> resumed_;
    // Counts the timers put in `resumed_`: a pass finds its place there
    // again when it changed.
    uint64_t resumedRevision_ = 0;
    uint64_t nextTimerOrder_ = 1;
    int walking_ = 0;
    std::vector<PerFrame*> cancelledPerFrame_;
    // Entries that ended during their own call in a batch, held until the
    // batch hands back after that call.
    std::vector<PerFrame*> endedInBatches_;
    std::vector<Timer*> cancelledTimers_;
    // The callbacks of schedules that ended, let go of once the operation
    // that ended them has left the scheduler's tables in order (what they
    // hold may come back to the scheduler as it goes).
    std::vector<Callback> departing_;
    // Each target's live entries, found by the target in a flat table;
    // shared with the entries, which read the target's pause there.
    KeyedList<std::shared_ptr<TargetState>> targets_;
    std::mutex handedOverLock_;
    std::condition_variable handedOverArrived_;
    std::vector<std::function<void()>> handedOver_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

} // namespace cocos2d
