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
    JS::Value global(const char* name) {
        JS::RootedValue value(cx);
        readGlobal(name, &value);
        return value;
    }
    void restartHost() {
        host->rebootHost();
        host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
        host->addRegisterFunction(cocos2d_specifics_registerAll);
        host->startHost();
        cx = host->getContext();
    }
};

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
    JS::RootedValue kept(cx, wrapper->getExtraData());
    expose("extra", kept);
    EXPECT_EQ(eval("extra.mark"), "42");
    EXPECT_EQ(wrapper->getCallbackFunc().isObject() && wrapper->getCallbackThis().isObject(), true);

    wrapper->release();
    EXPECT_EQ(host->getRoots().size(), rootsBefore);
}

TEST_F(CallbackHolders, AWrapperThatOutlivesItsContextLetsGoQuietly) {
    eval("var f = function () { log('must not run'); }; var self = {};");
    auto* wrapper = new JSScheduleWrapper();
    {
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

struct TickCase {
    const char* label;
    const char* function;
    float dt;
    const char* seen;
};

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
        EXPECT_FALSE(JS_IsExceptionPending(cx));
        if (std::string(c.label).find("throws") != std::string::npos) {
            EXPECT_NE(output.find("tick failed"), std::string::npos);
        }
        wrapper->release();
    }
}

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

TEST_F(CallbackHolders, AWrapperTakesItsSchedulesWithItWhenItGoes) {
    auto* scheduler = new cocos2d::Scheduler();
    auto* wrapper = new JSScheduleWrapper();
    wrapper->setScheduler(scheduler);
    scheduler->schedule(CC_SCHEDULE_SELECTOR(JSScheduleWrapper::onScheduleTick), wrapper, 0.0f, false);
    scheduler->scheduleUpdate(wrapper, 0, false);
    const void* gone = wrapper;
    wrapper->release();
    EXPECT_FALSE(scheduler->isUpdateScheduled(const_cast<void*>(gone)));
    scheduler->update(0.1f); // nothing reaches the freed wrapper
    scheduler->update(0.1f);
    scheduler->release();
}

TEST_F(CallbackHolders, DroppingATargetTakesItsWrappersOutOfBothTables) {
    JSScheduleWrapper* wrappers[] = {new JSScheduleWrapper(), new JSScheduleWrapper(), new JSScheduleWrapper()};
    {
        eval("var first = {}, second = {}; function f() {} function g() {}");
        JS::RootedObject first(cx, objectNamed("first")), second(cx, objectNamed("second"));
        JS::RootedValue f(cx, global("f")), g(cx, global("g"));
        struct Listed {
            JS::HandleObject target;
            JS::HandleValue function;
            JSScheduleWrapper* wrapper;
        } listed[] = {{first, f, wrappers[0]},
                      {second, f, wrappers[1]},
                      {first, g, wrappers[2]}};
        for (Listed& entry : listed) {
            JSScheduleWrapper::addTargetWrapper(entry.target, entry.wrapper);
            JSScheduleWrapper::addFunctionWrapper(entry.function, entry.wrapper);
            EXPECT_EQ(entry.wrapper->getReferenceCount(), 3u) << "ours and one per list";
        }
        collectAndCompact(); // the tables find their keys wherever the objects went
        cocos2d::__Array* ofFirst = JSScheduleWrapper::findTargetWrappers(first);
        ASSERT_NE(ofFirst, nullptr);
        ASSERT_EQ(ofFirst->count(), 2u);
        EXPECT_EQ(ofFirst->getObjectAtIndex(0), listed[0].wrapper);
        EXPECT_EQ(ofFirst->getObjectAtIndex(1), listed[2].wrapper);

        JSScheduleWrapper::dropTargetWrappers(first);
        drainPool(); // the lists themselves go at the end of the frame
        EXPECT_EQ(JSScheduleWrapper::findTargetWrappers(first), nullptr);
        EXPECT_EQ(listed[0].wrapper->getReferenceCount(), 1u);
        EXPECT_EQ(listed[2].wrapper->getReferenceCount(), 1u);
        EXPECT_EQ(listed[1].wrapper->getReferenceCount(), 3u) << "another target's wrapper of the same function stays";
        JSScheduleWrapper::dropTargetWrappers(first); // nothing left: nothing happens
    }
    restartHost(); // the tables hold nothing of the old context
    drainPool();
    EXPECT_EQ(wrappers[1]->getReferenceCount(), 1u);
    for (JSScheduleWrapper* wrapper : wrappers) wrapper->release();
}

} // namespace
