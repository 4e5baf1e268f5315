// A script's schedule that ends, however it ends, lets go at once of what it
// kept: its wrapper, its function, its this value and its target; what has
// ended answers for nothing, and no schedule keeps a scheduler alive.
#include "EventsFixture.h"
#include "PauseRuleModel.h"
#include "PausedScriptTargets.h"

#include "app/Director.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class ScriptScheduleEnds : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        eval("var FOREVER = 4294967294, s = new cc.Scheduler(), n = new cc.Node(), m = new cc.Node(), t = {};"
             "s.retain(); n.retain(); m.retain(); n.setScheduler(s); m.setScheduler(s); n.onEnter();"
             "function held() { var payload = { mark: 1 }; return function () { return payload; }; }"
             "function gone(object) { try { object.getTimeScale(); return 'alive'; } catch (e) { return 'gone'; } }");
        scheduler = nativeNamed<cocos2d::Scheduler>("s");
        ASSERT_NE(scheduler, nullptr);
    }
    void TearDown() override {
        eval("n.onExit(); n.cleanup(); n.release(); m.cleanup(); m.release(); s.release();");
        EventsFixture::TearDown();
    }

    // The roots that script schedules keep, of every kind.
    size_t scheduleRoots() const {
        size_t count = 0;
        for (const char* label : {"JSCallbackWrapper_callback_func", "JSCallbackWrapper_callback_this",
                                  "Pure JS target", "JSFunctionWrapper", "keyed schedule target",
                                  "schedule wrapper table key"}) {
            count += rootsLabelled(label);
        }
        return count;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) scheduler->update(0.1f);
    }

    cocos2d::Scheduler* scheduler = nullptr;
};

// How a row schedules, the frames it runs, and what ends it after them.
struct Ending {
    const char* label;
    const char* schedule;
    int frames;
    const char* end;
};

constexpr char everyKind[] =
    "n.schedule(held(), 0); n.update = held(); n.scheduleUpdate();"
    "t.update = held(); s.scheduleUpdateForTarget(t); s.scheduleCallbackForTarget(t, held(), 0);"
    "s.schedule(held(), t, 0, FOREVER, 0, false, 'k');";

const Ending endings[] = {
    {"node.scheduleOnce that ran", "n.scheduleOnce(held(), 0)", 2, ""},
    {"node.schedule whose repeats ran out", "n.schedule(held(), 0, 2)", 4, ""},
    {"scheduleCallbackForTarget of no repeat that ran", "s.scheduleCallbackForTarget(t, held(), 0, 0)", 2, ""},
    {"a keyed schedule of no repeat that ran", "s.schedule(held(), t, 0, 0, 0, false, 'k')", 2, ""},
    {"a timer that unschedules itself",
     "var self = function () { s.unscheduleCallbackForTarget(t, self); self = null; };"
     "s.scheduleCallbackForTarget(t, self, 0)",
     2, ""},
    {"an update that unschedules itself", "t.update = function () { s.unscheduleUpdate(t); }; s.scheduleUpdateForTarget(t)",
     1, ""},
    {"node.unschedule", "var f = held(); n.schedule(f, 0)", 1, "n.unschedule(f)"},
    {"node.unscheduleUpdate", "n.update = held(); n.scheduleUpdate()", 1, "n.unscheduleUpdate()"},
    {"node.unscheduleAllCallbacks", "n.schedule(held(), 0); n.update = held(); n.scheduleUpdate()", 1,
     "n.unscheduleAllCallbacks()"},
    {"Scheduler.unscheduleCallbackForTarget", "var f = held(); s.scheduleCallbackForTarget(t, f, 0)", 1,
     "s.unscheduleCallbackForTarget(t, f)"},
    {"Scheduler.unscheduleUpdate", "t.update = held(); s.scheduleUpdateForTarget(t)", 1, "s.unscheduleUpdate(t)"},
    {"Scheduler.unschedule of a key", "s.schedule(held(), t, 0, FOREVER, 0, false, 'k')", 1, "s.unschedule('k', t)"},
    {"Scheduler.unscheduleAllForTarget",
     "s.scheduleCallbackForTarget(t, held(), 0); t.update = held(); s.scheduleUpdateForTarget(t)", 1,
     "s.unscheduleAllForTarget(t)"},
    {"a node's cleanup", "m.schedule(held(), 0); m.update = held(); m.scheduleUpdate()", 1, "m.cleanup()"},
    {"the death of a node's native",
     "var dying = new cc.Node(); dying.setScheduler(s); n.addChild(dying); dying.schedule(held(), 0);"
     "dying.update = held(); dying.scheduleUpdate(); s.schedule(held(), dying, 0, FOREVER, 0, false, 'k')",
     1, "dying.removeFromParent(false)"},
    {"Scheduler.unscheduleAll", everyKind, 1, "s.unscheduleAll()"},
    {"Scheduler.unscheduleAllWithMinPriority", everyKind, 1, "s.unscheduleAllWithMinPriority(0)"},
    {"Scheduler.unscheduleAllCallbacks", everyKind, 1, "s.unscheduleAllCallbacks()"},
};

TEST_F(ScriptScheduleEnds, AScheduleThatEndsLetsGoOfWhatItKept) {
    for (const Ending& c : endings) {
        SCOPED_TRACE(c.label);
        eval("t = {}; n.update = undefined;");
        const size_t before = scheduleRoots();
        eval(c.schedule);
        EXPECT_GT(scheduleRoots(), before);
        frames(c.frames);
        eval(c.end);
        drainPool(); // the frame ends
        EXPECT_EQ(scheduleRoots(), before);
    }
}

// After a one-shot of the target ran, the target's live schedules answer.
TEST_F(ScriptScheduleEnds, WhatEndedAnswersForNothing) {
    eval("var once = function () {}; s.scheduleCallbackForTarget(t, once, 0, 0); n.scheduleOnce(once, 0);");
    frames(2);
    EXPECT_EQ(eval("s.scheduleCallbackForTarget(t, held(), 0); s.pauseTarget(t); s.isTargetPaused(t)"), "true");
    EXPECT_EQ(eval("n.schedule(held(), 0); n.pause(); s.isTargetPaused(n)"), "true");
}

// The same function scheduled again after its schedule ended is a new
// schedule: it runs, and what it holds goes when it ends in turn.
TEST_F(ScriptScheduleEnds, TheSameFunctionScheduledAgainIsANewSchedule) {
    eval("var calls = 0, again = function () { calls++; };");
    const size_t before = scheduleRoots();
    for (const char* schedule : {"n.scheduleOnce(again, 0)", "s.scheduleCallbackForTarget(t, again, 0, 0)"}) {
        SCOPED_TRACE(schedule);
        eval("calls = 0;");
        for (int round = 1; round <= 2; ++round) {
            eval(schedule);
            frames(2);
            EXPECT_EQ(eval("calls"), std::to_string(round));
            EXPECT_EQ(scheduleRoots(), before);
        }
    }
}

// A timer pauses its target from its call and schedules itself again: the
// pause holds across the scheduling call, in a timer's last call as in any
// other, and the timer runs again only once its target resumes.
TEST_F(ScriptScheduleEnds, APauseMadeInATimersCallHoldsWhenItSchedulesItselfAgain) {
    struct Case {
        const char* label;
        const char* schedule;
        const char* pause;
        const char* again;
        const char* paused;
        const char* resume;
    };
    const Case cases[] = {
        {"scheduleCallbackForTarget, a one-shot", "s.scheduleCallbackForTarget(t, f, 0, 0, 0, false)",
         "s.pauseTarget(t)", "s.scheduleCallbackForTarget(t, f, 0, 0, 0, false)", "s.isTargetPaused(t)",
         "s.resumeTarget(t)"},
        {"scheduleCallbackForTarget, the first of two calls", "s.scheduleCallbackForTarget(t, f, 0, 1, 0, false)",
         "s.pauseTarget(t)", "s.scheduleCallbackForTarget(t, f, 0, 0, 0, false)", "s.isTargetPaused(t)",
         "s.resumeTarget(t)"},
        {"node.scheduleOnce", "n.scheduleOnce(f, 0.1)", "n.pause()", "n.scheduleOnce(f, 0.1)", "s.isTargetPaused(n)",
         "n.resume()"},
        {"node.schedule, the first of two calls", "n.schedule(f, 0, 1)", "n.pause()", "n.scheduleOnce(f, 0.1)",
         "s.isTargetPaused(n)", "n.resume()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eval(std::string("t = {}; var calls = 0, seen = '';"
                         "var f = function () {"
                         "  if (++calls > 1) return;") +
             c.pause + "; seen = " + c.paused + "; " + c.again + "; seen += ' ' + " + c.paused + "; };" + c.schedule);
        frames(10);
        EXPECT_EQ(eval("calls + ': ' + seen"), "1: true true");
        EXPECT_EQ(eval(c.paused), "true");
        eval(c.resume);
        frames(4);
        EXPECT_EQ(eval("calls"), "2");
        eval("s.unscheduleAllForTarget(t); n.unscheduleAllCallbacks();");
    }
}

// A target that pauses itself in the call of its last one-shot keeps its
// pause without holding anything, and the pause goes when the target
// resumes, is collected, when its node is cleaned up and when the scheduler
// goes; a pause whose target's schedules are taken off outside its calls
// goes with them.
TEST_F(ScriptScheduleEnds, AKeptPauseHoldsNothingAndGoesWithItsTarget) {
    struct Case {
        const char* label;
        const char* setUp; // leaves one pause kept
        const char* end;
    };
    const char* const pausedByItsOneShot =
        "t = {}; s.scheduleCallbackForTarget(t, function () { s.pauseTarget(t); }, 0, 0)";
    const Case cases[] = {
        {"resumed", pausedByItsOneShot, "s.resumeTarget(t)"},
        {"collected", pausedByItsOneShot, "t = null"},
        {"a node cleaned up",
         "var k = new cc.Node(); k.setScheduler(s); n.addChild(k); k.scheduleOnce(function () { k.pause(); }, 0)",
         "k.removeFromParent(true); k = null"},
        {"the scheduler gone",
         "var s2 = new cc.Scheduler(); s2.retain(); t = {};"
         "s2.scheduleCallbackForTarget(t, function () { s2.pauseTarget(t); }, 0, 0); s2.update(0.1); s2.update(0.1)",
         "s2.release(); s2 = null"},
        {"taken off outside its calls", "t = {}; s.scheduleCallbackForTarget(t, held(), 0); s.pauseTarget(t)",
         "s.unscheduleAllForTarget(t)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t pauses = PausedScriptTargets::count();
        eval(c.setUp);
        frames(2);
        drainPool();
        EXPECT_EQ(PausedScriptTargets::count(), pauses + 1);
        eval(c.end);
        drainPool();
        eval("garbageCollect(); garbageCollect();");
        EXPECT_EQ(PausedScriptTargets::count(), pauses);
    }
    const size_t before = scheduleRoots();
    eval(pausedByItsOneShot);
    frames(2);
    drainPool();
    EXPECT_EQ(eval("s.isTargetPaused(t)"), "true");
    EXPECT_EQ(scheduleRoots(), before);
}

// A node or a plain target with three schedules, a timer, its update (run in
// the script's update batch) and a timer of another callback, on a
// scheduler of the script's or on the director's, one of which calls: the
// timer or the update. The call pauses the target and ends two or all
// three, one by one or the rest at once (the scheduler's
// unscheduleAllForTarget, unscheduleAllCallbacks and
// unscheduleAllCallbacksWithMinPriority, a node's unscheduleAllCallbacks), in
// every order, the pause before, between or after the endings (with none
// left too: it changes nothing), then schedules a timer; afterwards what is
// left ends from outside, and a one-shot is made. The target's pause after
// every step, and the runs of the timer (due three times in each frame:
// none after the call that paused or ended it) and the one-shot, are the
// rule's model's.
TEST_F(ScriptScheduleEnds, APauseFollowsItsRuleInEveryOrderOfTheEndingsOfACall) {
    cocos2d::Scheduler* directors = cocos2d::Director::getInstance()->getScheduler();
    exposeNative("directors", directors);
    eval("var row;"
         "function startRow(isNode, onDirector, runs, steps) {"
         "  var sched = onDirector ? directors : s;"
         "  var target = isNode ? new cc.Node() : {};"
         "  row = { calls: 0, madeCalls: 0, probeCalls: 0, seen: [], timer: function () {},"
         "          callback: function () {}, made: function () { row.madeCalls++; } };"
         "  row.ops = isNode ? {"
         "    pause: function () { target.pause(); }, resume: function () { target.resume(); },"
         "    timer: function () { target.unschedule(row.timer); }, update: function () { target.unscheduleUpdate(); },"
         "    callback: function () { target.unschedule(row.callback); },"
         "    made: function () { target.unschedule(row.made); },"
         "    schedule: function (f, interval) { target.schedule(f, interval || 0); },"
         "    scheduleUpdate: function () { target.scheduleUpdate(); },"
         "    once: function (f) { target.scheduleOnce(f, 0); },"
         "    done: function () { target.onExit(); target.cleanup(); target.release(); }"
         "  } : {"
         "    pause: function () { sched.pauseTarget(target); }, resume: function () { sched.resumeTarget(target); },"
         "    timer: function () { sched.unscheduleCallbackForTarget(target, row.timer); },"
         "    update: function () { sched.unscheduleUpdate(target); },"
         "    callback: function () { sched.unscheduleCallbackForTarget(target, row.callback); },"
         "    made: function () { sched.unscheduleCallbackForTarget(target, row.made); },"
         "    schedule: function (f, interval) { sched.scheduleCallbackForTarget(target, f, interval || 0); },"
         "    scheduleUpdate: function () { sched.scheduleUpdateForTarget(target, 0); },"
         "    once: function (f) { sched.scheduleCallbackForTarget(target, f, 0, 0); },"
         "    done: function () { sched.unscheduleAllForTarget(target); }"
         "  };"
         "  row.ops['all for the target'] = function () { sched.unscheduleAllForTarget(target); };"
         "  row.ops['all of the node'] = function () { target.unscheduleAllCallbacks(); };"
         "  row.ops.all = function () { sched.unscheduleAllCallbacks(); };"
         "  row.ops['all of priority 0 and up'] = function () { sched.unscheduleAllCallbacksWithMinPriority(0); };"
         "  row.paused = function () { return sched.isTargetPaused(target); };"
         "  var act = function () {"
         "    if (++row.calls > 1) return;"
         "    steps.forEach(function (step) { row.ops[step](); row.seen.push(row.paused()); });"
         "    row.ops.schedule(row.made); row.seen.push(row.paused());"
         "  };"
         "  if (isNode) { target.retain(); target.setScheduler(sched); target.onEnter(); }"
         "  if (runs === 'timer') row.timer = act;"
         "  target.update = runs === 'update' ? act : function () {};"
         "  row.ops.schedule(row.timer, 0.03); row.ops.scheduleUpdate(); row.ops.schedule(row.callback);"
         "}");
    for (const bool onDirector : {false, true}) {
        cocos2d::Scheduler* stepped = onDirector ? directors : scheduler;
        for (const char* runs : {"timer", "update"}) {
            for (const bool node : {false, true}) {
                std::vector<std::string> wholeEndings = {"all for the target", "all", "all of priority 0 and up"};
                if (node) wholeEndings.push_back("all of the node");
                for (const std::vector<std::string>& steps :
                     pauseRuleOrders({"timer", "update", "callback"}, wholeEndings)) {
                    SCOPED_TRACE(std::string(node ? "a node" : "a plain target") + " on " +
                                 (onDirector ? "the director's scheduler" : "a script's scheduler") +
                                 ", in the call of its " + runs + ": " + pauseRuleSteps(steps));
                    std::string stepList;
                    for (const std::string& step : steps) stepList += "'" + step + "',";
                    eval(std::string("startRow(") + (node ? "true" : "false") + ", " +
                         (onDirector ? "true" : "false") + ", '" + runs + "', [" + stepList + "])");
                    PauseRuleModel model;
                    for (const char* name : {"timer", "update", "callback"}) model.schedule(name);
                    std::string expected;
                    auto note = [&] {
                        expected += std::string(expected.empty() ? "" : ",") + (model.isPaused() ? "true" : "false");
                    };
                    model.callStarts();
                    for (const std::string& step : steps) {
                        // A script target keeps its pause through every whole ending (its
                        // unscheduleAllForTarget too, unlike an engine target).
                        std::find(wholeEndings.begin(), wholeEndings.end(), step) != wholeEndings.end()
                            ? model.endAll()
                            : model.step(step);
                        note();
                    }
                    model.schedule("made");
                    note();
                    model.callReturns();
                    for (int frame = 0; frame < 4; ++frame) stepped->update(0.1f);
                    ASSERT_EQ(eval("row.calls > 1"), model.runs(runs) ? "true" : "false");
                    EXPECT_EQ(eval("row.seen.join()"), expected);
                    auto paused = [&] { return std::string(model.isPaused() ? "true" : "false"); };
                    EXPECT_EQ(eval("row.paused()"), paused());
                    EXPECT_EQ(eval("row.madeCalls > 0"), model.isPaused() ? "false" : "true")
                        << "the timer made in the call";
                    for (const std::string& left : std::set<std::string>(model.schedules())) {
                        eval("row.ops." + left + "()");
                        model.end(left);
                        EXPECT_EQ(eval("row.paused()"), paused()) << "after " << left << " from outside";
                    }
                    eval("row.ops.once(function () { row.probeCalls++; })");
                    model.schedule("probe");
                    for (int frame = 0; frame < 3; ++frame) stepped->update(0.1f);
                    EXPECT_EQ(eval("row.probeCalls"), model.isPaused() ? "0" : "1");
                    eval("row.ops.resume()");
                    for (int frame = 0; frame < 3; ++frame) stepped->update(0.1f);
                    EXPECT_EQ(eval("row.probeCalls"), "1");
                    eval("row.ops.done()");
                    drainPool();
                }
            }
        }
    }
}

// A wrapper is a target of its scheduler's own, so whatever the scheduler
// kept of it must go with it: the next wrapper (or any target) made at the
// same address would otherwise start with it. A timer or an update pauses
// its target, the scheduler ends every schedule in that call, and a later
// call of the same one finds the target's schedules (a lookup, a pause, its
// own unscheduling): afterwards the scheduler keeps no pause for the
// wrapper's address, and a timer scheduled there runs. The wrapper is held
// here so that the address stays its own.
TEST_F(ScriptScheduleEnds, AWrapperThatEndsInItsCallLeavesNothingOfItselfInTheScheduler) {
    cocos2d::Scheduler* directors = cocos2d::Director::getInstance()->getScheduler();
    exposeNative("directors", directors);
    const char* const ends[] = {"sched.unscheduleAllCallbacks()", "sched.unscheduleAllCallbacksWithMinPriority(0)"};
    const char* const finds[] = {"sched.isTargetPaused(t)", "sched.pauseTarget(t)", "unscheduleItself()"};
    for (const bool onDirector : {false, true}) {
        cocos2d::Scheduler* stepped = onDirector ? directors : scheduler;
        for (const char* runs : {"timer", "update"}) {
            for (const char* end : ends) {
                for (const char* find : finds) {
                    SCOPED_TRACE(std::string(onDirector ? "the director's scheduler" : "a script's scheduler") +
                                 ", in the call of its " + runs + ": " + end + ", then " + find);
                    eval(std::string("t = {}; var sched = ") + (onDirector ? "directors" : "s") + ", runs = '" + runs +
                         "', calls = 0;"
                         "function unscheduleItself() {"
                         "  runs === 'timer' ? sched.unscheduleCallbackForTarget(t, act) : sched.unscheduleUpdate(t); }"
                         "var act = function () { if (++calls > 1) return; sched.pauseTarget(t); " +
                         end + "; " + find + "; };");
                    JS::RootedObject target(cx, objectNamed("t"));
                    cocos2d::RefPtr<JSScheduleWrapper> wrapper;
                    if (std::string(runs) == "timer") {
                        eval("sched.scheduleCallbackForTarget(t, act, 0)");
                        JS::RootedValue act(cx);
                        readGlobal("act", &act);
                        wrapper = JSScheduleWrapper::findTimer(target, stepped, act);
                    } else {
                        eval("t.update = act; sched.scheduleUpdateForTarget(t, 0)");
                        wrapper = JSScheduleWrapper::findUpdate(target, stepped);
                    }
                    ASSERT_NE(wrapper.get(), nullptr);
                    for (int frame = 0; frame < 3; ++frame) stepped->update(0.1f);
                    drainPool();
                    ASSERT_EQ(eval("calls"), "1");
                    EXPECT_FALSE(stepped->isTargetPaused(wrapper.get()));
                    int probeCalls = 0;
                    stepped->schedule([&probeCalls](float) { ++probeCalls; }, wrapper.get(), 0.0f, false, "probe");
                    for (int frame = 0; frame < 3; ++frame) stepped->update(0.1f);
                    EXPECT_GT(probeCalls, 0) << "a timer scheduled at the address of the wrapper that went";
                    stepped->unscheduleAllForTarget(wrapper.get());
                    eval("sched.resumeTarget(t)");
                    drainPool();
                }
            }
        }
    }
}

// A scheduler that nothing else holds goes, with its live schedules and
// after every schedule was taken off it.
TEST_F(ScriptScheduleEnds, SchedulesNeverKeepTheirSchedulerAlive) {
    const size_t before = scheduleRoots();
    eval("var live = new cc.Scheduler(), emptied = new cc.Scheduler();"
         "[live, emptied].forEach(function (scheduler) {"
         "  var target = { update: held() };"
         "  scheduler.scheduleCallbackForTarget(target, held(), 0);"
         "  scheduler.scheduleUpdateForTarget(target);"
         "  scheduler.schedule(held(), target, 0, FOREVER, 0, false, 'k'); });"
         "emptied.unscheduleAll();");
    drainPool();
    EXPECT_EQ(eval("gone(live) + ' ' + gone(emptied)"), "gone gone");
    EXPECT_EQ(scheduleRoots(), before);
}

} // namespace
