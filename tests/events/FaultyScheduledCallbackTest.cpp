// A scheduled script callback that is no function, or that throws, through
// every way a script schedules one: it costs the other callbacks of the
// scheduler nothing, a throw is reported once per call as the host reports
// errors, and nothing reaches the code that ran the scheduler's update.
#include "EventsFixture.h"

#include "base/Scheduler.h"

namespace {

using cocos2d::Scheduler;

// A scheduler of its own, a node on it that runs, a plain target and a
// healthy timer and update scheduled after the callback under test.
constexpr char stageSource[] =
    "var FOREVER = 4294967294, s = new cc.Scheduler(), n = new cc.Node(), t = {};"
    "n.setScheduler(s); n.onEnter();"
    "var healthy = { ticks: 0, updates: 0, update: function () { this.updates++; } };"
    "function healthyTick() { healthy.ticks++; }";
constexpr char healthySource[] = "s.scheduleCallbackForTarget(healthy, healthyTick); s.scheduleUpdateForTarget(healthy);";
constexpr char clearSource[] = "n.onExit(); s.unscheduleAllCallbacks(); s.unscheduleAllForTarget(t);";

// How a script schedules `bad`, and how often a working callback would be
// called in three updates (a timer waits out the update it was made in).
struct ScheduleForm {
    const char* label;
    const char* schedule;
    int calls;
};

const ScheduleForm scheduleForms[] = {
    {"Node.schedule", "n.schedule(bad)", 2},
    {"Node.scheduleOnce", "n.scheduleOnce(bad, 0)", 1},
    {"Node.scheduleUpdate", "n.update = bad; n.scheduleUpdate()", 3},
    {"Scheduler.scheduleCallbackForTarget", "s.scheduleCallbackForTarget(t, bad)", 2},
    {"Scheduler.scheduleUpdateForTarget", "t.update = bad; s.scheduleUpdateForTarget(t)", 3},
    {"Scheduler.schedule with a key", "s.schedule(bad, t, 0, FOREVER, 0, false, 'k')", 2},
};

// The callback, and the report that each of its calls prints. The throwing
// functions keep their lines: the reports name them.
struct BadCallback {
    const char* label;
    const char* source;
    const char* report;
};

const BadCallback badCallbacks[] = {
    {"a number", "var bad = 5;", ""},
    {"a plain object", "var bad = {};", ""},
    {"null", "var bad = null;", ""},
    {"a function that throws an error",
     "var badCalls = 0;\n"
     "var bad = function () {\n"
     "    badCalls++;\n"
     "    throw new Error('bad callback');\n"
     "};",
     "JS: test:4:Error: bad callback\n\n"},
    {"a function that throws a string",
     "var badCalls = 0;\n"
     "var bad = function () {\n"
     "    badCalls++;\n"
     "    throw 'bad ' + 'string';\n"
     "};",
     "JS: test:4:uncaught exception: bad string\n\n"},
};

// Who runs the scheduler's update: native code with no script below, as
// the frame loop does, or a script of its own.
struct Driver {
    const char* label;
    bool fromScript;
};

const Driver drivers[] = {{"the frame loop", false}, {"a script's own update", true}};

class FaultyScheduledCallback : public EventsFixture {
protected:
    // Three updates; answers what reached the script that ran them.
    std::string runUpdates(const Driver& driver) {
        if (driver.fromScript) {
            return eval("var seen = 'nothing';"
                        "try { for (var i = 0; i < 3; i++) s.update(0.1); } catch (e) { seen = String(e); }"
                        "seen");
        }
        Scheduler* scheduler = nativeNamed<Scheduler>("s");
        for (int i = 0; i < 3; ++i) scheduler->update(0.1f);
        return "nothing";
    }
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST_F(FaultyScheduledCallback, CostsTheOtherCallbacksNothingAndReportsEachThrow) {
    for (const ScheduleForm& form : scheduleForms) {
        for (const BadCallback& callback : badCallbacks) {
            for (const Driver& driver : drivers) {
                SCOPED_TRACE(std::string(form.label) + " with " + callback.label + ", run by " + driver.label);
                eval(stageSource);
                eval(callback.source);
                ASSERT_EQ(eval(std::string("var scheduled = 'yes'; try {") + form.schedule +
                               "} catch (e) { scheduled = String(e); } scheduled"),
                          "yes");
                eval(healthySource);
                testing::internal::CaptureStdout();
                const std::string reached = runUpdates(driver);
                const std::string printed = testing::internal::GetCapturedStdout();
                EXPECT_EQ(reached, "nothing");
                EXPECT_FALSE(JS_IsExceptionPending(cx));
                EXPECT_EQ(printed, repeated(callback.report, form.calls));
                if (*callback.report) {
                    EXPECT_EQ(eval("badCalls"), std::to_string(form.calls));
                }
                EXPECT_EQ(eval("healthy.ticks + ',' + healthy.updates"), "2,3");
                eval(clearSource);
            }
        }
    }
}

// Updates in a row run in one batch: one that throws, one whose "update" is
// no function, one that stops being a function after its first call; those
// around them run on every pass and each throw is reported as its own.
TEST_F(FaultyScheduledCallback, AnUpdateBatchRunsPastItsFaultyUpdates) {
    eval(stageSource);
    eval("var order = [];"
         "function updater(name, update) {"
         "  var target = { update: update || function () { order.push(name); } };"
         "  s.scheduleUpdateForTarget(target); return target; }"
         "updater('a');\n"
         "var thrower = updater('thrower', function () { order.push('thrower'); throw new TypeError('thrown'); });\n"
         "updater('b'); updater('number', 7); updater('c');"
         "var fickle = updater('fickle', function () { order.push('fickle'); fickle.update = 'no more'; });"
         "updater('d');");
    for (const Driver& driver : drivers) {
        SCOPED_TRACE(driver.label);
        eval("order = []; fickle.update = function () { order.push('fickle'); fickle.update = 'no more'; };");
        testing::internal::CaptureStdout();
        EXPECT_EQ(runUpdates(driver), "nothing");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, repeated("JS: test:2:TypeError: thrown\n\n", 3));
        EXPECT_EQ(eval("order.join()"), "a,thrower,b,c,fickle,d,a,thrower,b,c,d,a,thrower,b,c,d");
    }
    eval(clearSource);
}

} // namespace
