// The native holders of script callbacks: what they keep alive and for how
// long, what a tick and an update call, and the schedule tables.
#include "EventsFixture.h"

#include "JSCallbackWrapper.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"

#include <cmath>

namespace {

class CallbackHolders : public EventsFixture {
protected:
    // The returned value is not rooted, so a caller puts it straight into a RootedValue; a
    // collection in between could move or free the object it names.
    JS::Value global(const char* name) {
        JS::RootedValue value(cx);
        readGlobal(name, &value);
        return value;
    }
    // Swaps the script context for a new one in the middle of a test. A reboot leaves the host
    // without a context, so classes are registered before the new start, and cx is read again
    // because the old pointer named the context that ended. Just the core and hand-written classes
    // are added here, not the widget and touch classes of the fixture.
    void restartHost() {
        host->rebootHost();
        host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
        host->addRegisterFunction(cocos2d_specifics_registerAll);
        host->startHost();
        cx = host->getContext();
    }
};

// The root count taken before any wrapper exists is the baseline; it must be back at the same
// number once a wrapper's last reference goes.
TEST_F(CallbackHolders, TheFunctionThisAndExtraValueAreRootedUntilTheWrapperGoes) {
    const size_t rootsBefore = host->getRoots().size();
    auto* untouched = new JSCallbackWrapper();
    untouched->release();
    EXPECT_EQ(host->getRoots().size(), rootsBefore) << "a wrapper whose setters never ran holds nothing";

    eval("var f = function () {}; var self = {}; var extra = { mark: 42 };");
    auto* wrapper = new JSCallbackWrapper();
    JS::RootedValue function(cx, global("f")), self(cx, global("self")), extra(cx, global("extra"));
    wrapper->setCallbackFunc(function);
    wrapper->setCallbackThis(self);
    wrapper->setExtraData(extra);
    EXPECT_EQ(rootsLabelled("JSCallbackWrapper_callback_func"), 1u);
    EXPECT_EQ(rootsLabelled("JSCallbackWrapper_callback_this"), 1u);

    // Only the wrapper holds them now; they survive and follow a compaction.
    eval("f = self = extra = null;");
    collectAndCompact();
    // Compaction can change the object's address, so the value is read from the wrapper again and
    // recognised by its mark, 42, instead of being compared with a pointer taken earlier.
    JS::RootedValue kept(cx, wrapper->getExtraData());
    expose("extra", kept);
    EXPECT_EQ(eval("extra.mark"), "42");
    EXPECT_EQ(wrapper->getCallbackFunc().isObject() && wrapper->getCallbackThis().isObject(), true);

    wrapper->release();
    EXPECT_EQ(host->getRoots().size(), rootsBefore);
}

// After the context ends, the wrapper reads as empty, with an undefined function and a null
// target, and a tick or an update does nothing. Its own release comes last, when the context its
// roots were made for is already gone.
TEST_F(CallbackHolders, AWrapperThatOutlivesItsContextLetsGoQuietly) {
    eval("var f = function () { log('must not run'); }; var self = {};");
    auto* wrapper = new JSScheduleWrapper();
    {
        // These roots belong to the context that restartHost ends, so the block destroys them
        // first; a RootedValue must not outlive its context.
        JS::RootedValue function(cx, global("f")), self(cx, global("self"));
        wrapper->setCallbackFunc(function);
        wrapper->setCallbackThis(self);
        wrapper->holdScriptTarget(&self.toObject());
    }
    restartHost();
    EXPECT_TRUE(wrapper->getCallbackFunc().isUndefined());
    EXPECT_EQ(wrapper->getPureJSTarget(), nullptr);
    testing::internal::CaptureStdout();
    wrapper->onScheduleTick(0.5f);
    wrapper->update(0.5f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    wrapper->release();
}

// One timer tick: the source of the callback, the time step passed in, and the value of the script
// global seen afterwards, which stays 'nothing' when the callback did not run or threw before
// setting it.
struct TickCase {
    const char* label;
    const char* function;
    float dt;
    const char* seen;
};

// 0.5 has an exact float form, so script prints it as 0.5; 0.1f would arrive as
// 0.10000000149011612 and not match a short literal.
const TickCase tickCases[] = {
    {"a function gets this and dt", "function (dt) { seen = (this === self) + ' ' + dt; }", 0.5f, "true 0.5"},
    {"a NaN dt stays NaN", "function (dt) { seen = String(dt); }", NAN, "NaN"},
    {"undefined calls nothing", "undefined", 0.5f, "nothing"},
    {"null calls nothing", "null", 0.5f, "nothing"},
    {"a function that throws is reported", "function () { throw new Error('tick failed'); }", 0.5f, "nothing"},
};

TEST_F(CallbackHolders, ATimerTickCallsTheFunctionWithItsThisAndTheTimeStep) {
    for (const TickCase& c : tickCases) {
        SCOPED_TRACE(c.label);
        eval(std::string("var seen = 'nothing'; var self = {}; var f = ") + c.function + ";");
        auto* wrapper = new JSScheduleWrapper();
        JS::RootedValue function(cx, global("f")), self(cx, global("self"));
        wrapper->setCallbackFunc(function);
        wrapper->setCallbackThis(self);
        testing::internal::CaptureStdout();
        wrapper->onScheduleTick(c.dt);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(eval("seen"), c.seen);
        // A throw has to be reported and cleared within the tick; left pending, it would still be
        // there for the next script call.
        EXPECT_FALSE(JS_IsExceptionPending(cx));
        // The row is picked by its label, so the label of a throwing case has to contain 'throws'
        // for its report to be checked.
        if (std::string(c.label).find("throws") != std::string::npos) {
            EXPECT_NE(output.find("tick failed"), std::string::npos);
        }
        wrapper->release();
    }
}

// No callback function is set here: update looks up the method named update on the this object at
// each call. The three calls find the first method, its replacement and then nothing, so two
// entries are recorded and the missing method is no error.
TEST_F(CallbackHolders, AnUpdateCallsTheCurrentUpdateMethodOfItsThisObject) {
    eval("var seen = []; var self = { update: function (dt) { seen.push('first ' + dt); } };");
    auto* wrapper = new JSScheduleWrapper();
    JS::RootedValue self(cx, global("self"));
    wrapper->setCallbackThis(self);
    wrapper->update(0.25f);
    eval("self.update = function (dt) { seen.push('second ' + (this === self)); };");
    wrapper->update(0.25f);
    eval("delete self.update;");
    wrapper->update(0.25f);
    EXPECT_EQ(eval("seen.join()"), "first 0.25,second true");
    wrapper->release();
}

TEST_F(CallbackHolders, APureScriptTargetIsRootedWhileHeld) {
    eval("var target = {};");
    auto* wrapper = new JSScheduleWrapper();
    wrapper->holdScriptTarget(objectNamed("target"));
    EXPECT_EQ(rootsLabelled("Pure JS target"), 1u);
    EXPECT_EQ(wrapper->getPureJSTarget(), objectNamed("target"));
    wrapper->release();
    EXPECT_EQ(rootsLabelled("Pure JS target"), 0u);
}

// A wrapper as the scheduling natives make one, for a global target and
// function, scheduled as a timer on the scheduler.
cocos2d::RefPtr<JSScheduleWrapper> scheduledTimer(JSContext* cx, JS::HandleObject global, const char* target,
                                                  const char* function, cocos2d::Scheduler* scheduler) {
    JSAutoRealm realm(cx, global);
    JS::RootedValue targetValue(cx), functionValue(cx);
    JS_GetProperty(cx, global, target, &targetValue);
    JS_GetProperty(cx, global, function, &functionValue);
    // target has to name a global that holds an object, since toObject() is valid for object
    // values alone.
    JS::RootedObject targetObject(cx, &targetValue.toObject());
    cocos2d::RefPtr<JSScheduleWrapper> wrapper =
        JSScheduleWrapper::create(targetObject, functionValue, targetValue, scheduler, false);
    // With an interval and a delay of 0 the timer is due on each update. The last argument leaves
    // it running, where the fixture's scheduleScriptTimer passes true to start it paused.
    wrapper->scheduleTimer(0.0f, CC_REPEAT_FOREVER, 0.0f, false);
    return wrapper;
}

// However the schedule ends, the wrapper leaves its target's list and the
// scheduler lets go of it, its function and its this value at once.
TEST_F(CallbackHolders, TheSchedulerHoldsAWrapperWhileItsScheduleLives) {
    const char* endings[] = {"unscheduleAllForTarget", "unscheduleAll", "unscheduleAllWithMinPriority",
                             "the scheduler dies"};
    for (const char* ending : endings) {
        SCOPED_TRACE(ending);
        eval("var ticks = 0, self = {}; function f() { ticks++; }");
        auto* scheduler = new cocos2d::Scheduler();
        JS::RootedObject globalObject(cx, host->getGlobal());
        // The returned RefPtr dies at the end of this statement, which leaves the scheduler's
        // reference as the last one. The raw pointer is good just until the schedule ends and is
        // not used after that.
        JSScheduleWrapper* wrapper = scheduledTimer(cx, globalObject, "self", "f", scheduler).get();
        scheduler->update(0.1f);
        scheduler->update(0.1f);
        // A timer waits out the first update after it is made, so two updates give one tick.
        EXPECT_EQ(eval("ticks"), "1") << "the scheduler alone holds it, and it runs";
        EXPECT_EQ(rootsLabelled("JSCallbackWrapper_callback_func"), 1u);
        const std::string how = ending;
        // The scheduler knows the timer by its wrapper, not by the script object self, so the
        // wrapper is the target to pass.
        if (how == "unscheduleAllForTarget") scheduler->unscheduleAllForTarget(wrapper);
        if (how == "unscheduleAll") scheduler->unscheduleAll();
        if (how == "unscheduleAllWithMinPriority") scheduler->unscheduleAllWithMinPriority(0);
        if (how == "the scheduler dies") scheduler->release();
        EXPECT_EQ(rootsLabelled("JSCallbackWrapper_callback_func"), 0u);
        EXPECT_EQ(rootsLabelled("JSCallbackWrapper_callback_this"), 0u);
        JS::RootedObject self(cx, objectNamed("self"));
        EXPECT_TRUE(JSScheduleWrapper::listedUnder(self).empty());
        // In the last case the release above already destroyed the scheduler.
        if (how != "the scheduler dies") scheduler->release();
    }
}

TEST_F(CallbackHolders, DroppingATargetEndsItsWrappersAndLeavesAnotherTargetsOfTheSameFunction) {
    auto* scheduler = new cocos2d::Scheduler();
    // Our own references keep the wrappers readable after they are dropped; a count of 1 then
    // means that nothing else holds them.
    cocos2d::RefPtr<JSScheduleWrapper> wrappers[3];
    {
        eval("var first = {}, second = {}; function f() {} function g() {}");
        JS::RootedObject globalObject(cx, host->getGlobal());
        wrappers[0] = scheduledTimer(cx, globalObject, "first", "f", scheduler);
        wrappers[1] = scheduledTimer(cx, globalObject, "second", "f", scheduler);
        wrappers[2] = scheduledTimer(cx, globalObject, "first", "g", scheduler);
        collectAndCompact(); // the list finds its targets and functions wherever the objects went
        JS::RootedObject first(cx, objectNamed("first"));
        JS::RootedValue g(cx, global("g"));
        EXPECT_EQ(JSScheduleWrapper::listedUnder(first),
                  (std::vector<JSScheduleWrapper*>{wrappers[0].get(), wrappers[2].get()}));
        EXPECT_EQ(JSScheduleWrapper::findTimer(first, scheduler, g), wrappers[2].get());

        JSScheduleWrapper::dropWrappers(first, [](const JSScheduleWrapper&) { return true; });
        EXPECT_TRUE(JSScheduleWrapper::listedUnder(first).empty());
        EXPECT_EQ(wrappers[0]->getReferenceCount(), 1u) << "only ours";
        EXPECT_EQ(wrappers[2]->getReferenceCount(), 1u);
        EXPECT_EQ(wrappers[1]->getScheduler(), scheduler) << "another target's wrapper of the same function stays";
        JSScheduleWrapper::dropWrappers(first, [](const JSScheduleWrapper&) { return true; }); // nothing left
    }
    restartHost(); // the schedules of the old context end with it
    // The scheduler itself lives on, so it is the restart that took the wrapper off it: its
    // scheduler is null and just our reference is left.
    EXPECT_EQ(wrappers[1]->getScheduler(), nullptr);
    EXPECT_EQ(wrappers[1]->getReferenceCount(), 1u);
    scheduler->release();
}

} // namespace
