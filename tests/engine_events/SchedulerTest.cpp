// Timers and per-frame calls: how often they run, and what callbacks may do
// to the scheduler while it runs them.
#include "2d/Component.h"
#include "2d/Node.h"
#include "base/Scheduler.h"

#include "PauseRuleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using cocos2d::Scheduler;

struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    int expectedCalls;
};

TEST(Scheduler, TimersRunByIntervalRepeatAndDelay) {
    // Frames of 0.1 s; the frame a timer is scheduled in does not count.
    const TimerCase cases[] = {
        {"every frame", 0.0f, CC_REPEAT_FOREVER, 0.0f, 10, 9},
        {"every 0.25 s", 0.25f, CC_REPEAT_FOREVER, 0.0f, 10, 3},
        {"repeat 2 is three calls", 0.0f, 2, 0.0f, 10, 3},
        {"once after 0.35 s", 0.0f, 0, 0.35f, 10, 1},
        {"delay then every frame twice", 0.0f, 2, 0.2f, 10, 3},
        {"long frames catch up", 0.03f, CC_REPEAT_FOREVER, 0.0f, 3, 6},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int calls = 0;
        int target = 0;
        scheduler.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "t");
        for (int i = 0; i < c.frames; ++i) scheduler.update(0.1f);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

// A frame that holds several of a timer's intervals calls it once for each,
// until a call pauses its target or ends the timer: that frame calls it no
// more, however it was paused (pauseTarget, a running node's pause,
// pauseAllTargets) or ended (unscheduled in its call, with all of its
// target's, its node cleaned up). A paused one runs again once resumed.
TEST(Scheduler, ACallThatPausesOrEndsItsTimerStopsTheCatchUpOfItsFrame) {
    enum Stop { kPauseTarget, kPauseNode, kPauseAll, kUnschedule, kAllForTarget, kNodeCleanup };
    struct Case {
        const char* name;
        Stop stop;
        float interval;
        float delay;
        float step; // the frame
    };
    const Case cases[] = {
        {"pauseTarget, every 0.25 s, frames of 0.5 s", kPauseTarget, 0.25f, 0.0f, 0.5f},
        {"pauseTarget, every frame after 0.25 s, frames of 0.25 s", kPauseTarget, 0.0f, 0.25f, 0.25f},
        {"a running node pauses, every 0.1 s, frames of 0.5 s", kPauseNode, 0.1f, 0.0f, 0.5f},
        {"pauseAllTargets, every 0.1 s, frames of 0.5 s", kPauseAll, 0.1f, 0.0f, 0.5f},
        {"unscheduled in its call, every 0.1 s, frames of 0.5 s", kUnschedule, 0.1f, 0.0f, 0.5f},
        {"unscheduleAllForTarget, every frame after 0.25 s, frames of 0.25 s", kAllForTarget, 0.0f, 0.25f, 0.25f},
        {"its node cleaned up, every 0.1 s, frames of 0.5 s", kNodeCleanup, 0.1f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* scheduler = new Scheduler();
        auto* node = new cocos2d::Node();
        node->setScheduler(scheduler);
        node->onEnter();
        int calls = 0;
        bool pausedInSecondCall = false;
        std::set<void*> pausedByAll;
        auto callback = [&](float) {
            if (++calls > 1) {
                pausedInSecondCall = scheduler->isTargetPaused(node);
                return;
            }
            switch (c.stop) {
            case kPauseTarget: scheduler->pauseTarget(node); break;
            case kPauseNode: node->pause(); break;
            case kPauseAll: pausedByAll = scheduler->pauseAllTargets(); break;
            case kUnschedule: scheduler->unschedule("t", node); break;
            case kAllForTarget: scheduler->unscheduleAllForTarget(node); break;
            case kNodeCleanup: node->cleanup(); break;
            }
        };
        scheduler->schedule(callback, node, c.interval, CC_REPEAT_FOREVER, c.delay, false, "t");
        scheduler->update(c.step); // the frame it was scheduled in does not count
        scheduler->update(c.step);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(pausedInSecondCall) << "no call while its target is paused";
        scheduler->update(c.step);
        EXPECT_EQ(calls, 1);
        const bool paused = c.stop == kPauseTarget || c.stop == kPauseNode || c.stop == kPauseAll;
        EXPECT_EQ(scheduler->isScheduled("t", node), paused);
        if (c.stop == kPauseNode) node->resume();
        if (c.stop == kPauseAll) scheduler->resumeTargets(pausedByAll);
        if (c.stop == kPauseTarget) scheduler->resumeTarget(node);
        scheduler->update(c.step);
        EXPECT_EQ(calls > 1, paused) << "runs again once resumed";
        node->onExit();
        node->release();
        scheduler->release();
    }
}

// A timer whose callback schedules it again (same target and key): during
// its last call that is a new schedule, as "again in a while" means; during
// any other call it only changes the interval.
TEST(Scheduler, ATimerScheduledAgainInItsLastCallRunsAgain) {
    struct Case {
        const char* name;
        unsigned int repeat;
        int againAtCall; // the call during which the callback schedules again
        int expectedCalls;
    };
    const Case cases[] = {
        {"a one-shot, again in its call", 0, 1, 2},
        {"repeat 1, again in its last call", 1, 2, 4},
        {"repeat 1, again in its first call", 1, 1, 2},
        {"forever, again in a call", CC_REPEAT_FOREVER, 1, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int target = 0;
        int calls = 0;
        std::function<void(float)> callback = [&](float) {
            if (++calls == c.againAtCall) scheduler.schedule(callback, &target, 0.0f, c.repeat, 0.25f, false, "t");
        };
        scheduler.schedule(callback, &target, 0.0f, c.repeat, 0.25f, false, "t");
        for (int frame = 0; frame < 24; ++frame) scheduler.update(0.1f);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(scheduler.isScheduled("t", &target), c.repeat == CC_REPEAT_FOREVER);
    }
}

// A target pauses itself from a call of its schedule and then ends or makes
// schedules of its own: the pause holds through the call, whatever ended
// (the call's own timer, run out), and what was made then starts paused and
// runs once the target resumes. An update moved to another priority keeps
// its target's pause, from a call or between frames.
TEST(Scheduler, APauseHoldsWhileTheTargetsSchedulesEndAndBegin) {
    enum What { kAgain, kUnscheduleThenAgain, kAnotherKey, kAnotherPriority };
    struct Case {
        const char* name;
        bool perFrame;
        unsigned int repeat; // of the timer
        int actAtCall;       // 0: between the first two frames
        What what;
    };
    const Case cases[] = {
        {"a one-shot schedules itself again", false, 0, 1, kAgain},
        {"repeat 1, again in its last call", false, 1, 2, kAgain},
        {"repeat 1, again in its first call", false, 1, 1, kAgain},
        {"a one-shot unschedules itself and schedules again", false, 0, 1, kUnscheduleThenAgain},
        {"a one-shot schedules another key", false, 0, 1, kAnotherKey},
        {"an update moves to another priority", true, 0, 1, kAnotherPriority},
        {"an update unschedules itself and schedules again", true, 0, 1, kUnscheduleThenAgain},
        {"an update moved to another priority between frames", true, 0, 0, kAnotherPriority},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int target = 0;
        int calls = 0;
        std::function<void(float)> callback;
        auto act = [&] {
            scheduler.pauseTarget(&target);
            switch (c.what) {
            case kAgain: scheduler.schedule(callback, &target, 0.0f, c.repeat, 0.0f, false, "t"); break;
            case kUnscheduleThenAgain:
                if (c.perFrame) {
                    scheduler.unscheduleUpdate(&target);
                    scheduler.schedulePerFrame(callback, &target, 0, false);
                } else {
                    scheduler.unschedule("t", &target);
                    scheduler.schedule(callback, &target, 0.0f, c.repeat, 0.0f, false, "t");
                }
                break;
            case kAnotherKey: scheduler.schedule(callback, &target, 0.0f, CC_REPEAT_FOREVER, 0.0f, false, "u"); break;
            case kAnotherPriority: scheduler.schedulePerFrame(callback, &target, 1, false); break;
            }
            EXPECT_TRUE(scheduler.isTargetPaused(&target));
        };
        callback = [&](float) {
            if (++calls == c.actAtCall) act();
        };
        if (c.perFrame) {
            scheduler.schedulePerFrame(callback, &target, 0, false);
        } else {
            scheduler.schedule(callback, &target, 0.0f, c.repeat, 0.0f, false, "t");
        }
        const int frames = 8;
        for (int frame = 0; frame < frames; ++frame) {
            scheduler.update(0.1f);
            if (frame == 0 && c.actAtCall == 0) act();
        }
        EXPECT_EQ(calls, std::max(c.actAtCall, 1));
        EXPECT_TRUE(scheduler.isTargetPaused(&target));
        const int paused = calls;
        scheduler.resumeTarget(&target);
        for (int frame = 0; frame < 3; ++frame) scheduler.update(0.1f);
        EXPECT_GT(calls, paused) << "what was made runs once its target resumes";
    }
}

// Runs what it is handed through the test's calls, stopping after a call
// during which the schedule changed, and tells which places it is calling,
// as the script host's batcher does.
class CallingBatcher : public Scheduler::UpdateBatcher {
public:
    explicit CallingBatcher(std::function<void(void*)> call) : call_(std::move(call)) {}
    size_t runBatch(const Scheduler::FrameList& list, size_t first, size_t end, float) override {
        for (size_t place = first; place < end; ++place) {
            void* target = list.target(place);
            if (!target) continue;
            changed_ = false;
            calling_.emplace_back(&list, place);
            call_(target);
            calling_.pop_back();
            if (changed_) return place + 1 - first;
        }
        return end - first;
    }
    void scheduleChanged() override { changed_ = true; }
    bool isCalling(const Scheduler::FrameList& list, size_t place) const override {
        return std::find(calling_.begin(), calling_.end(), std::make_pair(&list, place)) != calling_.end();
    }

private:
    std::function<void(void*)> call_;
    bool changed_ = false;
    std::vector<std::pair<const Scheduler::FrameList*, size_t>> calling_;
};

// A target that pauses itself in the call that ends its last schedule stays
// paused after the call: what is scheduled for it later, between frames (a
// timer or an update), starts paused and runs once it resumes, as
// isTargetPaused says, in the call already. An update run in a batch is in
// its own call as one the scheduler calls itself. unscheduleAllForTarget, in
// the call or after it, takes the pause off with the schedules (a target
// that goes calls it), as resumeTarget after it does; the scheduler then
// forgets the target.
TEST(Scheduler, APauseOutlivesTheLastScheduleItsOwnCallEnded) {
    enum End {
        kOneShotRunsOut,
        kTimerUnschedulesItself,
        kUpdateUnschedulesItself,
        kBatchedUpdateUnschedulesItself,
        kBatchedUpdateUnschedulesAll,
        kAllOffInTheCall,
        kAllOffAfter,
        kResumedAfter
    };
    struct Case {
        const char* name;
        End end;
        bool pauseKept;
    };
    const Case cases[] = {
        {"a one-shot runs out", kOneShotRunsOut, true},
        {"a timer unschedules itself", kTimerUnschedulesItself, true},
        {"an update unschedules itself", kUpdateUnschedulesItself, true},
        {"an update run in a batch unschedules itself", kBatchedUpdateUnschedulesItself, true},
        {"an update run in a batch unschedules all", kBatchedUpdateUnschedulesAll, true},
        {"unscheduleAllForTarget in the call", kAllOffInTheCall, false},
        {"unscheduleAllForTarget after the call", kAllOffAfter, false},
        {"resumeTarget after the call", kResumedAfter, false},
    };
    for (const Case& c : cases) {
        for (const bool laterUpdate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (laterUpdate ? ", then an update" : ", then a timer"));
            Scheduler scheduler;
            int target = 0;
            int calls = 0;
            int laterCalls = 0;
            bool pausedInTheCall = false;
            auto callback = [&](float) {
                ++calls;
                scheduler.pauseTarget(&target);
                switch (c.end) {
                case kTimerUnschedulesItself: scheduler.unschedule("t", &target); break;
                case kUpdateUnschedulesItself:
                case kBatchedUpdateUnschedulesItself: scheduler.unscheduleUpdate(&target); break;
                case kBatchedUpdateUnschedulesAll: scheduler.unscheduleAll(); break;
                case kAllOffInTheCall: scheduler.unscheduleAllForTarget(&target); break;
                default: break;
                }
                pausedInTheCall = scheduler.isTargetPaused(&target);
            };
            CallingBatcher batcher([&](void*) { callback(0.1f); });
            if (c.end == kUpdateUnschedulesItself) {
                scheduler.schedulePerFrame(callback, &target, 0, false);
            } else if (c.end == kBatchedUpdateUnschedulesItself || c.end == kBatchedUpdateUnschedulesAll) {
                scheduler.schedulePerFrame(callback, &target, 0, false, &batcher);
            } else {
                const unsigned int repeat = c.end == kTimerUnschedulesItself ? CC_REPEAT_FOREVER : 0;
                scheduler.schedule(callback, &target, 0.0f, repeat, 0.0f, false, "t");
            }
            for (int frame = 0; frame < 2; ++frame) scheduler.update(0.1f);
            ASSERT_EQ(calls, 1);
            EXPECT_TRUE(pausedInTheCall);
            if (c.end == kAllOffAfter) scheduler.unscheduleAllForTarget(&target);
            if (c.end == kResumedAfter) scheduler.resumeTarget(&target);
            EXPECT_EQ(scheduler.isTargetPaused(&target), c.pauseKept);
            if (laterUpdate) {
                scheduler.schedulePerFrame([&](float) { ++laterCalls; }, &target, 0, false);
            } else {
                scheduler.schedule([&](float) { ++laterCalls; }, &target, 0.0f, false, "later");
            }
            for (int frame = 0; frame < 3; ++frame) scheduler.update(0.1f);
            EXPECT_EQ(laterCalls > 0, !c.pauseKept);
            EXPECT_EQ(scheduler.isTargetPaused(&target), c.pauseKept);
            scheduler.resumeTarget(&target);
            for (int frame = 0; frame < 3; ++frame) scheduler.update(0.1f);
            EXPECT_GT(laterCalls, 0);
            EXPECT_FALSE(scheduler.isTargetPaused(&target));
        }
    }
}

// A target with three schedules, a timer, its update and a timer of
// another callback, one of which calls: the timer, or the update (called by
// the scheduler, or in a batch). The call pauses the target and ends two or
// all three, one by one or the rest at once (unscheduleAllForTarget,
// unscheduleAll, unscheduleAllWithMinPriority), in every order, the pause
// before, between or after the endings (with none left too: it changes
// nothing), then schedules a timer; afterwards what is left ends from
// outside, and a one-shot is made. The target's pause after every step, and
// the runs of the timer (due several times a frame: none after the call
// that paused or ended it) and the one-shot, are the rule's model's.
TEST(Scheduler, APauseFollowsItsRuleInEveryOrderOfTheEndingsOfACall) {
    enum Runner { kTimer, kUpdate, kBatchedUpdate };
    const char* const runnerNames[] = {"the timer", "the update", "the update in a batch"};
    const std::vector<std::string> wholeEndings = {"all for the target", "all", "all of priority 0 and up"};
    for (const Runner runner : {kTimer, kUpdate, kBatchedUpdate}) {
        for (const std::vector<std::string>& steps : pauseRuleOrders({"timer", "update", "callback"}, wholeEndings)) {
            SCOPED_TRACE(std::string("in the call of ") + runnerNames[runner] + ": " + pauseRuleSteps(steps));
            Scheduler scheduler;
            int target = 0;
            PauseRuleModel model;
            const std::map<std::string, std::function<void()>> ends = {
                {"timer", [&] { scheduler.unschedule("t", &target); }},
                {"update", [&] { scheduler.unscheduleUpdate(&target); }},
                {"callback", [&] { scheduler.unschedule("c", &target); }},
                {"made", [&] { scheduler.unschedule("made", &target); }},
                {"all for the target", [&] { scheduler.unscheduleAllForTarget(&target); }},
                {"all", [&] { scheduler.unscheduleAll(); }},
                {"all of priority 0 and up", [&] { scheduler.unscheduleAllWithMinPriority(0); }},
            };
            auto takeStep = [&](const std::string& step) {
                step == "pause" ? scheduler.pauseTarget(&target) : ends.at(step)();
                if (step == "all for the target") {
                    model.leave();
                } else if (step == "all" || step == "all of priority 0 and up") {
                    model.endAll();
                } else {
                    model.step(step);
                }
                EXPECT_EQ(scheduler.isTargetPaused(&target), model.isPaused()) << "after " << step;
            };
            int calls = 0;
            int madeCalls = 0;
            const Scheduler::Callback act = [&](float) {
                if (++calls > 1) return;
                model.callStarts();
                for (const std::string& step : steps) takeStep(step);
                // A timer made in the call: paused as the target is.
                scheduler.schedule([&](float) { ++madeCalls; }, &target, 0.0f, false, "made");
                model.schedule("made");
                EXPECT_EQ(scheduler.isTargetPaused(&target), model.isPaused()) << "after the timer was made";
                model.callReturns();
            };
            const Scheduler::Callback idle = [](float) {};
            CallingBatcher batcher([&](void*) { act(0.1f); });
            scheduler.schedulePerFrame(runner == kTimer ? idle : act, &target, 0, false,
                                       runner == kBatchedUpdate ? &batcher : nullptr);
            // Frames of 0.1 s hold three of the timer's intervals.
            scheduler.schedule(runner == kTimer ? act : idle, &target, 0.03f, false, "t");
            scheduler.schedule(idle, &target, 0.0f, false, "c");
            for (const char* name : {"timer", "update", "callback"}) model.schedule(name);
            for (int frame = 0; frame < 4; ++frame) scheduler.update(0.1f);
            ASSERT_EQ(calls > 1, model.runs(runner == kTimer ? "timer" : "update"));
            EXPECT_EQ(scheduler.isTargetPaused(&target), model.isPaused());
            EXPECT_EQ(madeCalls > 0, !model.isPaused()) << "the timer made in the call";
            for (const std::string& left : std::set<std::string>(model.schedules())) takeStep(left);
            int probeCalls = 0;
            scheduler.schedule([&](float) { ++probeCalls; }, &target, 0.0f, 0, 0.0f, false, "probe");
            model.schedule("probe");
            for (int frame = 0; frame < 3; ++frame) scheduler.update(0.1f);
            EXPECT_EQ(probeCalls, model.isPaused() ? 0 : 1);
            scheduler.resumeTarget(&target);
            for (int frame = 0; frame < 3; ++frame) scheduler.update(0.1f);
            EXPECT_EQ(probeCalls, 1);
        }
    }
}

TEST(Scheduler, PerFrameCallsRunInPriorityOrderAndPauseWithTheirTarget) {
    Scheduler scheduler;
    std::vector<int> order;
    int a = 0, b = 0, c = 0;
    scheduler.schedulePerFrame([&](float) { order.push_back(2); }, &a, 5, false);
    scheduler.schedulePerFrame([&](float) { order.push_back(1); }, &b, -5, false);
    scheduler.schedulePerFrame([&](float) { order.push_back(3); }, &c, 5, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    scheduler.pauseTarget(&a);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    order.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesOthersAndEverythingMidTick) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int aCalls = 0, bCalls = 0;
    scheduler.schedule(
        [&](float) {
            ++aCalls;
            scheduler.unschedule("a", &a);
            scheduler.unscheduleAllForTarget(&b);
        },
        &a, 0.0f, false, "a");
    scheduler.schedule([&](float) { ++bCalls; }, &b, 0.0f, false, "b");
    for (int i = 0; i < 4; ++i) scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_FALSE(scheduler.isScheduled("a", &a));

    int perFrameCalls = 0;
    scheduler.schedulePerFrame(
        [&](float) {
            ++perFrameCalls;
            scheduler.unscheduleAll();
        },
        &a, 0, false);
    scheduler.schedule([&](float) { ++bCalls; }, &b, 0.0f, false, "b");
    for (int i = 0; i < 3; ++i) scheduler.update(0.1f);
    EXPECT_EQ(perFrameCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

TEST(Scheduler, AnUpdateFromACallbackRunsAndTheOuterUpdateGoesOn) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int outer = 0, inner = 0;
    scheduler.schedulePerFrame(
        [&](float) {
            if (++outer == 2) scheduler.update(0.1f);
        },
        &a, 0, false);
    scheduler.schedule(
        [&](float) {
            ++inner;
            scheduler.unschedule("b", &b);
            scheduler.schedule([&](float) { ++inner; }, &b, 0.0f, false, "b");
        },
        &b, 0.0f, false, "b");
    for (int i = 0; i < 4; ++i) scheduler.update(0.1f);
    EXPECT_EQ(outer, 5);
    EXPECT_GE(inner, 2);
    EXPECT_TRUE(scheduler.isScheduled("b", &b));
}

// Entries are kept by target: what a callback takes away or pauses stops at
// once (later in the same pass too), what it resumes runs at once, and what
// it schedules, even again for its own target, waits for the next pass and
// joins the end of its priority.
TEST(Scheduler, WhatACallbackRemovesOrPausesStopsAtOnceAndWhatItAddsWaits) {
    struct Case {
        const char* name;
        bool timers;   // three timers, else three per-frame entries of one priority
        int action;    // what the first target's callback does (below)
        std::vector<char> firstPass;
        std::vector<char> secondPass;
    };
    enum {
        kRemoveLast,
        kRemoveFirstAgain,
        kAgainAtTheEnd,
        kTheWholeTargetOfTheLast,
        kPauseLast,
        kPauseItself,
        kResumeLast, // the last starts paused
        kPauseAllThenResumeThem,
    };
    const Case cases[] = {
        {"per-frame: removes the last", false, kRemoveLast, {'a', 'b'}, {'a', 'b'}},
        {"per-frame: removes itself twice", false, kRemoveFirstAgain, {'a', 'b', 'c'}, {'b', 'c'}},
        {"per-frame: itself again", false, kAgainAtTheEnd, {'a', 'b', 'c'}, {'b', 'c', 'a'}},
        {"per-frame: all of the last target", false, kTheWholeTargetOfTheLast, {'a', 'b'}, {'a', 'b'}},
        {"timers: removes the last", true, kRemoveLast, {'a', 'b'}, {'a', 'b'}},
        {"timers: removes itself twice", true, kRemoveFirstAgain, {'a', 'b', 'c'}, {'b', 'c'}},
        {"timers: itself again", true, kAgainAtTheEnd, {'a', 'b', 'c'}, {'b', 'c'}},
        {"timers: all of the last target", true, kTheWholeTargetOfTheLast, {'a', 'b'}, {'a', 'b'}},
        {"per-frame: pauses the last", false, kPauseLast, {'a', 'b'}, {'a', 'b'}},
        {"per-frame: pauses itself", false, kPauseItself, {'a', 'b', 'c'}, {'b', 'c'}},
        {"per-frame: resumes the last", false, kResumeLast, {'a', 'b', 'c'}, {'a', 'b', 'c'}},
        {"per-frame: pauses all, resumes them", false, kPauseAllThenResumeThem, {'a', 'b', 'c'}, {'a', 'b', 'c'}},
        {"timers: pauses the last", true, kPauseLast, {'a', 'b'}, {'a', 'b'}},
        {"timers: pauses itself", true, kPauseItself, {'a', 'b', 'c'}, {'b', 'c'}},
        // The first frame a timer runs unpaused does not count either.
        {"timers: resumes the last", true, kResumeLast, {'a', 'b'}, {'a', 'b', 'c'}},
        {"timers: pauses all, resumes them", true, kPauseAllThenResumeThem, {'a', 'b', 'c'}, {'a', 'b', 'c'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        std::vector<char> heard;
        int targets[3] = {0, 0, 0};
        bool acted = false;
        auto add = [&](int i, std::function<void()> also, bool paused = false) {
            auto callback = [&heard, i, also](float) {
                heard.push_back(static_cast<char>('a' + i));
                if (also) also();
            };
            if (c.timers) {
                scheduler.schedule(callback, &targets[i], 0.0f, paused, "t");
            } else {
                scheduler.schedulePerFrame(callback, &targets[i], 3, paused);
            }
        };
        auto remove = [&](int i) {
            if (c.timers) {
                scheduler.unschedule("t", &targets[i]);
            } else {
                scheduler.unscheduleUpdate(&targets[i]);
            }
        };
        add(0, [&] {
            if (acted) return;
            acted = true;
            switch (c.action) {
            case kRemoveLast: remove(2); break;
            case kRemoveFirstAgain:
                remove(0);
                remove(0);
                break;
            case kAgainAtTheEnd:
                remove(0);
                add(0, nullptr);
                break;
            case kTheWholeTargetOfTheLast: scheduler.unscheduleAllForTarget(&targets[2]); break;
            case kPauseLast: scheduler.pauseTarget(&targets[2]); break;
            case kPauseItself: scheduler.pauseTarget(&targets[0]); break;
            case kResumeLast: scheduler.resumeTarget(&targets[2]); break;
            case kPauseAllThenResumeThem: scheduler.resumeTargets(scheduler.pauseAllTargets()); break;
            }
        });
        add(1, nullptr);
        add(2, nullptr, c.action == kResumeLast);
        if (c.timers) scheduler.update(0.1f); // the frame a timer is scheduled in does not count
        scheduler.update(0.1f);
        EXPECT_EQ(heard, c.firstPass);
        heard.clear();
        scheduler.update(0.1f);
        EXPECT_EQ(heard, c.secondPass);
    }
}

// An entry that a call resumes after the pass went past its place waits for
// the next pass, however it is kept: here the pass has left the end of the
// list for an entry kept beside it, whose call resumes one between the two.
TEST(Scheduler, AnEntryResumedBehindThePassWaitsForTheNext) {
    Scheduler scheduler;
    std::vector<int> heard;
    int targets[42] = {};
    constexpr int resumer = 40, last = 41;
    auto add = [&](int i, bool paused, std::function<void()> also = nullptr) {
        auto call = [&heard, i, also](float) {
            heard.push_back(i);
            if (also) also();
        };
        scheduler.schedulePerFrame(call, &targets[i], 0, paused);
    };
    for (int i = 0; i < 40; ++i) add(i, false);
    add(resumer, true, [&] { scheduler.resumeTarget(&targets[39]); });
    add(last, false);
    scheduler.resumeTarget(&targets[resumer]); // before the last: beside the list
    scheduler.pauseTarget(&targets[last]);
    for (int i = 39; i >= 20; --i) scheduler.pauseTarget(&targets[i]); // the list is made anew without them
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    expected.push_back(resumer);
    scheduler.update(0.1f);
    EXPECT_EQ(heard, expected);
    expected.insert(expected.end() - 1, 39);
    heard.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(heard, expected);
}

// Many targets come and go between passes: the ones left run in priority
// order, then in the order they were scheduled, paused ones skipped.
TEST(Scheduler, TheOrderHoldsWhileTargetsComeAndGo) {
    Scheduler scheduler;
    std::vector<int> targets(40);
    std::vector<int> heard;
    auto schedule = [&](int i, int priority) {
        scheduler.schedulePerFrame([&heard, i](float) { heard.push_back(i); }, &targets[i], priority, false);
    };
    for (int i = 0; i < 40; ++i) schedule(i, i % 2 == 0 ? 0 : -1);
    for (int i = 0; i < 40; ++i) {
        if (i % 4 != 0) scheduler.unscheduleAllForTarget(&targets[i]);
    }
    schedule(1, 0);  // to the end of priority 0
    schedule(36, 2); // another priority: out of 0 and to the end
    scheduler.pauseTarget(&targets[8]);
    scheduler.update(0.1f);
    EXPECT_EQ(heard, (std::vector<int>{0, 4, 12, 16, 20, 24, 28, 32, 1, 36}));
    EXPECT_TRUE(scheduler.isTargetPaused(&targets[8]));
    scheduler.unscheduleUpdate(&targets[8]);
    EXPECT_FALSE(scheduler.isTargetPaused(&targets[8])) << "a target without schedules is forgotten";
    EXPECT_FALSE(scheduler.isUpdateScheduled(&targets[3]));
}

// Counts the updates its node's components get.
class CountingComponent : public cocos2d::Component {
public:
    explicit CountingComponent(int* updates) : updates_(updates) {}
    void update(float) override { ++*updates_; }

private:
    int* updates_;
};

// A node freed in the middle of a pass takes its timers, its per-frame entry
// and its components' entry along: nothing of it runs again, in that pass
// or later, and the other targets go on.
TEST(Scheduler, ANodeFreedDuringAPassTakesItsEntriesAlong) {
    auto* scheduler = new Scheduler();
    auto* doomed = new cocos2d::Node();
    doomed->setScheduler(scheduler);
    doomed->onEnter();
    int doomedCalls = 0, componentUpdates = 0, otherCalls = 0, killer = 0, other = 0;
    auto* component = new CountingComponent(&componentUpdates);
    component->setName("counting");
    ASSERT_TRUE(doomed->addComponent(component));
    component->release();
    scheduler->schedulePerFrame([&](float) { ++doomedCalls; }, doomed, 1, false);
    scheduler->schedule([&](float) { ++doomedCalls; }, doomed, 0.0f, false, "t");
    scheduler->schedulePerFrame([&](float) { ++otherCalls; }, &other, 2, false);
    scheduler->update(0.1f);
    void* const gone = doomed;
    scheduler->schedulePerFrame(
        [&](float) {
            if (doomed) doomed->release();
            doomed = nullptr;
        },
        &killer, -1, false);
    ASSERT_EQ(doomedCalls, 1);
    ASSERT_EQ(componentUpdates, 1);
    for (int i = 0; i < 3; ++i) scheduler->update(0.1f);
    EXPECT_EQ(doomedCalls, 1);
    EXPECT_EQ(componentUpdates, 1);
    EXPECT_EQ(otherCalls, 4);
    EXPECT_FALSE(scheduler->isUpdateScheduled(gone));
    EXPECT_FALSE(scheduler->isScheduled("t", gone));
    scheduler->release();
}

// What a schedule's callback holds goes as soon as the schedule ends,
// however it ends, within the pass that ends it; a callback that ends its
// own schedule stays whole until its call returns.
TEST(Scheduler, ACallbackGoesAsSoonAsItsScheduleEnds) {
    using End = std::function<void(Scheduler&, void* probe)>;
    const End unscheduleTimer = [](Scheduler& s, void* probe) { s.unschedule("probe", probe); };
    const End unscheduleUpdate = [](Scheduler& s, void* probe) { s.unscheduleUpdate(probe); };
    const End allOfTarget = [](Scheduler& s, void* probe) { s.unscheduleAllForTarget(probe); };
    const End all = [](Scheduler& s, void*) { s.unscheduleAll(); };
    const End allFromPriority = [](Scheduler& s, void*) { s.unscheduleAllWithMinPriority(0); };
    struct Case {
        const char* name;
        bool timer;          // else a per-frame entry
        unsigned int repeat; // of a timer
        End end;             // by an earlier entry of the pass, or by the probe itself
        bool endsItself;
    };
    const Case cases[] = {
        {"a timer whose one call ran", true, 0, nullptr, false},
        {"a timer whose repeats ran out", true, 2, nullptr, false},
        {"a timer that unschedules itself", true, CC_REPEAT_FOREVER, unscheduleTimer, true},
        {"a per-frame entry that unschedules itself", false, 0, unscheduleUpdate, true},
        {"a timer unscheduled by an earlier callback", true, CC_REPEAT_FOREVER, unscheduleTimer, false},
        {"a per-frame entry unscheduled by an earlier one", false, 0, unscheduleUpdate, false},
        {"a timer whose target is unscheduled", true, CC_REPEAT_FOREVER, allOfTarget, false},
        {"a timer among all", true, CC_REPEAT_FOREVER, all, false},
        {"a per-frame entry among all of its priority", false, 0, allFromPriority, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int probe = 0, ender = 0, checker = 0, frame = 0;
        auto held = std::make_shared<int>(42);
        const std::weak_ptr<int> weak = held;
        bool wholeInItsCall = true, goneInThePass = false;
        auto check = [&] { goneInThePass = goneInThePass || weak.expired(); };
        Scheduler::Callback probeCall = [&, held](float) {
            if (!c.endsItself || frame < 3) return;
            c.end(scheduler, &probe);
            wholeInItsCall = *held == 42 && !weak.expired();
        };
        held.reset();
        if (c.timer) {
            scheduler.schedule(probeCall, &probe, 0.0f, c.repeat, 0.0f, false, "probe");
        } else {
            scheduler.schedulePerFrame(probeCall, &probe, 0, false);
        }
        probeCall = nullptr; // the scheduler's copy alone holds it
        scheduler.schedulePerFrame(
            [&](float) {
                if (c.endsItself || !c.end || frame != 3) return;
                c.end(scheduler, &probe);
                check();
            },
            &ender, -1, false);
        scheduler.schedule([&](float) { check(); }, &checker, 0.0f, false, "checker"); // after the probe
        for (frame = 1; frame <= 5; ++frame) scheduler.update(0.1f);
        EXPECT_TRUE(goneInThePass);
        EXPECT_TRUE(wholeInItsCall);
    }
}

// A callback may let go of the scheduler that runs it: the scheduler lasts
// until its update returns, and the rest of the pass runs.
TEST(Scheduler, ACallbackMayLetGoOfTheSchedulerThatRunsIt) {
    auto* scheduler = new Scheduler();
    int first = 0, second = 0, frame = 0, secondCalls = 0;
    scheduler->schedulePerFrame(
        [&](float) {
            if (++frame == 2) scheduler->release();
        },
        &first, 0, false);
    scheduler->schedule([&](float) { ++secondCalls; }, &second, 0.0f, false, "second");
    scheduler->update(0.1f); // the timer waits out the frame it was made in
    scheduler->update(0.1f); // the last reference goes in the pass, the scheduler after it
    EXPECT_EQ(secondCalls, 1);
}

// Timers as the scheduler promises them: passed in the order scheduled (a
// timer scheduled again keeps its place and takes the new interval), the
// frame one is scheduled in not counting, paused targets skipped where the
// pass meets them, and a target's pause forgotten with its last timer.
class TimerModel {
public:
    using Heard = std::vector<std::pair<int, int>>; // (target, key) of each call

    void schedule(int target, int key, float interval) {
        for (auto& entry : timers_) {
            if (entry.second.target == target && entry.second.key == key) {
                entry.second.interval = interval;
                return;
            }
        }
        timers_[next_++] = Timer{target, key, interval};
    }

    void unschedule(int target, int key) {
        for (auto it = timers_.begin(); it != timers_.end();) {
            it = it->second.target == target && (key < 0 || it->second.key == key) ? timers_.erase(it) : std::next(it);
        }
        if (!hasTimers(target)) paused_.erase(target);
    }

    void setPaused(int target, bool paused) {
        if (hasTimers(target)) paused_[target] = paused;
    }
    bool isPaused(int target) const { return paused_.count(target) && paused_.at(target); }

    // The calls of a frame of dt; `heard` may pause and resume targets.
    template <class Listener>
    void update(float dt, Listener heard) {
        const int last = next_ - 1;
        for (auto& entry : timers_) {
            Timer& timer = entry.second;
            if (entry.first > last) break;
            if (isPaused(timer.target)) continue;
            if (timer.elapsed < 0.0f) {
                timer.elapsed = 0.0f;
                continue;
            }
            timer.elapsed += dt;
            // A call that pauses the target ends the frame's calls of it.
            const float interval = timer.interval > 0.0f ? timer.interval : timer.elapsed;
            while (!isPaused(timer.target) && timer.elapsed >= interval) {
                timer.elapsed -= interval;
                heard(timer.target, timer.key);
                if (timer.elapsed <= 0.0f) break;
            }
        }
    }

private:
    struct Timer {
        int target;
        int key;
        float interval;
        float elapsed = -1.0f;
    };
    bool hasTimers(int target) const {
        for (const auto& entry : timers_) {
            if (entry.second.target == target) return true;
        }
        return false;
    }

    std::map<int, Timer> timers_; // by the order scheduled
    std::map<int, bool> paused_;
    int next_ = 0;
};

// Seeded rounds of scheduling, unscheduling, pausing and resuming between
// frames, over few targets and over enough that the scheduler rebuilds its
// walk of timers and takes resumed ones back into it, and over targets with
// enough keys that each files its timers by name; some callbacks pause or
// resume another target in the middle of a pass, or every callback does,
// each the target made as far from the end as it is from the start (so
// that a pass resumes targets last first), or their own target in frames
// that hold several intervals of most timers. Each frame's calls are
// compared with the model's.
enum class Toggled { kFurtherOn, kMirror, kItself };

struct TimerRoundsSize {
    int targets;
    int keys;        // a target's
    int toggleEvery; // the callbacks of every such target pause or resume one
    Toggled toggled; // which one
    float frame;
};

class SchedulerTimerRounds : public testing::TestWithParam<TimerRoundsSize> {};

TEST_P(SchedulerTimerRounds, CallInTheModelsOrder) {
    const int targetCount = GetParam().targets;
    const int keyCount = GetParam().keys;
    const float intervals[] = {0.0f, 0.03f, 0.1f, 0.25f, 1000.0f};
    std::vector<int> targets(static_cast<size_t>(targetCount));
    Scheduler scheduler;
    TimerModel model;
    TimerModel::Heard heard, expected;
    const int toggleEvery = GetParam().toggleEvery;
    const auto other = [&](int target) {
        switch (GetParam().toggled) {
        case Toggled::kMirror: return targetCount - 1 - target;
        case Toggled::kItself: return target;
        default: return (target * 3 + 1) % targetCount;
        }
    };
    const auto callback = [&](int target, int key) {
        return [&, target, key](float) {
            heard.emplace_back(target, key);
            if (target % toggleEvery != 0) return;
            void* toggled = &targets[other(target)];
            scheduler.isTargetPaused(toggled) ? scheduler.resumeTarget(toggled) : scheduler.pauseTarget(toggled);
        };
    };
    const auto modelHeard = [&](int target, int key) {
        expected.emplace_back(target, key);
        if (target % toggleEvery == 0) model.setPaused(other(target), !model.isPaused(other(target)));
    };
    std::mt19937 random(static_cast<unsigned>(targetCount));
    for (int change = 0; change < 3000; ++change) {
        const int target = static_cast<int>(random() % targets.size());
        const int key = static_cast<int>(random() % static_cast<unsigned>(keyCount));
        const std::string name = "k" + std::to_string(key);
        switch (random() % 20) {
        case 0: case 1: case 2:
            scheduler.unschedule(name, &targets[target]);
            model.unschedule(target, key);
            break;
        case 3:
            scheduler.unscheduleAllForTarget(&targets[target]);
            model.unschedule(target, -1);
            break;
        case 4: case 5:
            scheduler.pauseTarget(&targets[target]);
            model.setPaused(target, true);
            break;
        case 6: case 7:
            scheduler.resumeTarget(&targets[target]);
            model.setPaused(target, false);
            break;
        default: {
            const float interval = intervals[random() % 5];
            scheduler.schedule(callback(target, key), &targets[target], interval, false, name);
            model.schedule(target, key, interval);
        }
        }
        if (change % 5 != 4) continue;
        heard.clear();
        expected.clear();
        scheduler.update(GetParam().frame);
        model.update(GetParam().frame, modelHeard);
        ASSERT_EQ(heard, expected) << "after change " << change;
        for (int i = 0; i < targetCount; ++i) ASSERT_EQ(scheduler.isTargetPaused(&targets[i]), model.isPaused(i));
    }
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, SchedulerTimerRounds,
                         testing::Values(TimerRoundsSize{12, 3, 7, Toggled::kFurtherOn, 0.1f},
                                         TimerRoundsSize{300, 3, 7, Toggled::kFurtherOn, 0.1f},
                                         TimerRoundsSize{3, 40, 7, Toggled::kFurtherOn, 0.1f},
                                         TimerRoundsSize{300, 3, 1, Toggled::kMirror, 0.1f},
                                         TimerRoundsSize{40, 3, 2, Toggled::kItself, 0.5f}));

// Per-frame calls as the scheduler promises them: by priority, then in the
// order scheduled (a target scheduled again at another priority goes to the
// end of that one, keeping its pause); a pass calls each entry it reaches
// that runs then and was scheduled before the pass began, whatever changed
// before it got there, and a target's pause goes with its entry.
class PerFrameModel {
public:
    void schedule(int target, int priority) {
        auto found = find(target);
        if (found != entries_.end()) {
            if (found->first.first == priority) return;
            entries_.erase(found);
        }
        entries_[{priority, next_++}] = target;
    }
    void unschedule(int target) {
        auto found = find(target);
        if (found != entries_.end()) entries_.erase(found);
        paused_.erase(target);
    }
    void setPaused(int target, bool paused) {
        if (find(target) != entries_.end()) paused_[target] = paused;
    }
    bool isPaused(int target) const { return paused_.count(target) && paused_.at(target); }

    template <class Listener>
    void update(Listener heard) {
        const int last = next_ - 1;
        std::pair<int, int> from{INT_MIN, 0};
        for (;;) {
            auto at = entries_.lower_bound(from);
            while (at != entries_.end() && (at->first.second > last || isPaused(at->second))) ++at;
            if (at == entries_.end()) return;
            from = {at->first.first, at->first.second + 1};
            heard(at->second);
        }
    }

private:
    std::map<std::pair<int, int>, int>::iterator find(int target) {
        for (auto at = entries_.begin(); at != entries_.end(); ++at) {
            if (at->second == target) return at;
        }
        return entries_.end();
    }

    std::map<std::pair<int, int>, int> entries_; // targets by (priority, order scheduled)
    std::map<int, bool> paused_;
    int next_ = 0;
};

// Seeded rounds of per-frame entries of three priorities, a third of them
// handed to each of two batchers, scheduled, unscheduled, paused and
// resumed between frames and by the calls themselves in the middle of a
// pass (before and after the entry that runs): each frame's calls are
// those of the model.
TEST(Scheduler, PerFrameCallsInTheModelsOrderWhileCallsChangeThem) {
    constexpr int targetCount = 40;
    Scheduler scheduler;
    PerFrameModel model;
    int targets[targetCount] = {};
    std::vector<int> heard, expected;
    auto indexOf = [&](void* target) { return static_cast<int>(static_cast<int*>(target) - targets); };
    // The change numbered n: nothing, or one made to one target.
    auto change = [](int n, auto&& schedule, auto&& unschedule, auto&& pause) {
        std::mt19937 random(static_cast<unsigned>(n) * 2654435761u + 7);
        const int target = static_cast<int>(random() % targetCount);
        switch (random() % 8) {
        case 0: schedule(target, static_cast<int>(random() % 3) - 1); break;
        case 1: unschedule(target); break;
        case 2: pause(target, true); break;
        case 3: pause(target, false); break;
        default: break;
        }
    };
    int realChanges = 0, modelChanges = 0;
    std::function<void(int, int)> scheduleReal;
    auto changeReal = [&] {
        change(realChanges++, scheduleReal, [&](int t) { scheduler.unscheduleUpdate(&targets[t]); },
               [&](int t, bool paused) { paused ? scheduler.pauseTarget(&targets[t]) : scheduler.resumeTarget(&targets[t]); });
    };
    auto changeModel = [&] {
        change(modelChanges++, [&](int t, int priority) { model.schedule(t, priority); },
               [&](int t) { model.unschedule(t); }, [&](int t, bool paused) { model.setPaused(t, paused); });
    };
    auto realCall = [&](int i) {
        heard.push_back(i);
        changeReal();
    };
    auto modelCall = [&](int i) {
        expected.push_back(i);
        changeModel();
    };
    CallingBatcher batchers[2] = {CallingBatcher([&](void* t) { realCall(indexOf(t)); }),
                                  CallingBatcher([&](void* t) { realCall(indexOf(t)); })};
    scheduleReal = [&](int t, int priority) {
        Scheduler::UpdateBatcher* batcher = t % 3 == 2 ? nullptr : &batchers[t % 3];
        scheduler.schedulePerFrame([&, t](float) { realCall(t); }, &targets[t], priority, false, batcher);
    };
    for (int t = 0; t < targetCount; ++t) {
        scheduleReal(t, t % 3 - 1);
        model.schedule(t, t % 3 - 1);
    }
    for (int frame = 0; frame < 300; ++frame) {
        for (int between = 0; between < 3; ++between) {
            changeReal();
            changeModel();
        }
        heard.clear();
        expected.clear();
        scheduler.update(0.1f);
        model.update(modelCall);
        ASSERT_EQ(heard, expected) << "frame " << frame;
        for (int t = 0; t < targetCount; ++t) ASSERT_EQ(scheduler.isTargetPaused(&targets[t]), model.isPaused(t));
    }
}

// What a call does to one target, several changes in a row: each row runs
// among targets enough that passes meet empty places, entries kept beside
// the list and lists made anew, while between frames a few targets pause or
// resume and removed ones come back. Each frame's calls are the model's.
TEST(Scheduler, PerFrameCallsInTheModelsOrderWhenACallChangesATargetSeveralTimes) {
    enum Kind { kPause, kResume, kUnschedule, kSchedule, kScheduleElsewhere };
    struct Step {
        Kind kind;
        int offset; // of the target changed, from the one called
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"pauses and resumes itself three times",
         {{kPause, 0}, {kResume, 0}, {kPause, 0}, {kResume, 0}, {kPause, 0}, {kResume, 0}}},
        {"pauses itself twice and resumes once", {{kPause, 0}, {kPause, 0}, {kResume, 0}}},
        {"pauses a later one, resumes it and pauses it again", {{kPause, 3}, {kResume, 3}, {kPause, 3}}},
        {"resumes an earlier one, pauses it and resumes it again", {{kResume, -2}, {kPause, -2}, {kResume, -2}}},
        {"removes itself during its call", {{kUnschedule, 0}}},
        {"removes itself and schedules itself again", {{kUnschedule, 0}, {kSchedule, 0}}},
        {"moves itself to another priority and back", {{kScheduleElsewhere, 0}, {kSchedule, 0}}},
        {"removes a later one, schedules it again and pauses it", {{kUnschedule, 5}, {kSchedule, 5}, {kPause, 5}}},
    };
    constexpr int targetCount = 200;
    auto home = [](int target) { return target % 3 - 1; };
    auto acts = [](int target, int frame) { return (target + frame) % 5 == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        PerFrameModel model;
        int targets[targetCount] = {};
        std::vector<int> heard, expected;
        int frame = 0;
        auto indexOf = [&](void* target) { return static_cast<int>(static_cast<int*>(target) - targets); };
        // The steps of a call through the given operations.
        auto act = [&](int self, auto&& pause, auto&& unschedule, auto&& schedule) {
            if (!acts(self, frame)) return;
            for (const Step& step : c.steps) {
                const int target = (self + step.offset + targetCount) % targetCount;
                switch (step.kind) {
                case kPause: pause(target, true); break;
                case kResume: pause(target, false); break;
                case kUnschedule: unschedule(target); break;
                case kSchedule: schedule(target, home(target)); break;
                case kScheduleElsewhere: schedule(target, home(target) + 1); break;
                }
            }
        };
        std::function<void(int, int)> scheduleReal;
        auto realPause = [&](int t, bool paused) {
            paused ? scheduler.pauseTarget(&targets[t]) : scheduler.resumeTarget(&targets[t]);
        };
        auto realUnschedule = [&](int t) { scheduler.unscheduleUpdate(&targets[t]); };
        auto modelPause = [&](int t, bool paused) { model.setPaused(t, paused); };
        auto modelUnschedule = [&](int t) { model.unschedule(t); };
        auto modelSchedule = [&](int t, int priority) { model.schedule(t, priority); };
        auto realCall = [&](int t) {
            heard.push_back(t);
            act(t, realPause, realUnschedule, scheduleReal);
        };
        CallingBatcher batchers[2] = {CallingBatcher([&](void* t) { realCall(indexOf(t)); }),
                                      CallingBatcher([&](void* t) { realCall(indexOf(t)); })};
        scheduleReal = [&](int t, int priority) {
            Scheduler::UpdateBatcher* batcher = t % 3 == 2 ? nullptr : &batchers[t % 3];
            scheduler.schedulePerFrame([&, t](float) { realCall(t); }, &targets[t], priority, false, batcher);
        };
        std::mt19937 random(11);
        for (int t = 0; t < targetCount; ++t) {
            scheduleReal(t, home(t));
            model.schedule(t, home(t));
        }
        for (frame = 0; frame < 60; ++frame) {
            for (int change = 0; change < 6; ++change) {
                const int t = static_cast<int>(random() % targetCount);
                switch (random() % 3) {
                case 0: realPause(t, true), modelPause(t, true); break;
                case 1: realPause(t, false), modelPause(t, false); break;
                default: scheduleReal(t, home(t)), modelSchedule(t, home(t)); break;
                }
            }
            heard.clear();
            expected.clear();
            scheduler.update(0.1f);
            model.update([&](int t) {
                expected.push_back(t);
                act(t, modelPause, modelUnschedule, modelSchedule);
            });
            ASSERT_EQ(heard, expected) << "frame " << frame;
            for (int t = 0; t < targetCount; ++t) ASSERT_EQ(scheduler.isTargetPaused(&targets[t]), model.isPaused(t));
        }
    }
}

TEST(Scheduler, UnscheduleAllSparesTheSystemPriority) {
    Scheduler scheduler;
    int system = 0, user = 0, low = 0;
    int systemCalls = 0, userCalls = 0, lowCalls = 0;
    scheduler.schedulePerFrame([&](float) { ++systemCalls; }, &system, Scheduler::PRIORITY_SYSTEM, false);
    scheduler.schedulePerFrame([&](float) { ++userCalls; }, &user, 10, false);
    scheduler.schedulePerFrame([&](float) { ++lowCalls; }, &low, -10, false);
    scheduler.unscheduleAllWithMinPriority(0);
    scheduler.update(0.1f);
    EXPECT_EQ(userCalls, 0);
    EXPECT_EQ(lowCalls, 1);
    scheduler.unscheduleAll();
    scheduler.update(0.1f);
    EXPECT_EQ(lowCalls, 1);
    EXPECT_EQ(systemCalls, 2);
    EXPECT_TRUE(scheduler.isUpdateScheduled(&system));
}

TEST(Scheduler, FunctionsHandedOverFromAnotherThreadRunAtTheNextUpdate) {
    Scheduler scheduler;
    int calls = 0;
    std::thread worker([&] { scheduler.performFunctionInCocosThread([&] { ++calls; }); });
    worker.join();
    EXPECT_EQ(calls, 0);
    scheduler.update(0.0f);
    EXPECT_EQ(calls, 1);
    scheduler.update(0.0f);
    EXPECT_EQ(calls, 1);
}

// A loop with nothing to do sleeps until another thread hands a function
// over (or the time passes), and does not sleep while one waits.
TEST(Scheduler, WaitingForAHandedOverFunctionEndsWhenOneArrives) {
    using Clock = std::chrono::steady_clock;
    Scheduler scheduler;
    auto start = Clock::now();
    scheduler.waitForHandedOverFunction(std::chrono::milliseconds(50));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(50));
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        scheduler.performFunctionInCocosThread([] {});
    });
    start = Clock::now();
    scheduler.waitForHandedOverFunction(std::chrono::seconds(30));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    worker.join();
    start = Clock::now();
    scheduler.waitForHandedOverFunction(std::chrono::seconds(30));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "a function waits already";
}

} // namespace
