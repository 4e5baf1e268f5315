// Component events: the engine component sends them itself, the script's
// own methods receive them, and the script's schedules on the component
// follow on the scheduler they were made on.
#include "EventsFixture.h"

#include "2d/Component.h"
#include "base/Scheduler.h"

namespace {

using cocos2d::Component;

// record(name) makes a script method that logs its name, its first argument and whether this was
// the component, so one string describes the whole call.
class ComponentEvents : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        eval("var calls = []; var component = new cc.Component();"
             "function record(name) { return function (a) {"
             "  calls.push(name + ' ' + a + (this === component ? ' this' : ' other')); }; }");
        component = nativeNamed<Component>("component");
    }

    Component* component = nullptr;
};

// Each engine action, and what the script sees of it with and without a
// method of its own.
struct ComponentCase {
    const char* label;
    // Script run before the action; empty when the component is to have just its inherited
    // methods.
    const char* setup;
    void (*act)(Component*);
    // The joined log; empty means that no recording method ran.
    const char* calls;
};

const ComponentCase componentCases[] = {
    {"enter, own", "component.onEnter = record('onEnter');", [](Component* c) { c->onEnter(); }, "onEnter 1 this"},
    {"exit, own", "component.onExit = record('onExit');", [](Component* c) { c->onExit(); }, "onExit 1 this"},
    {"update gets 1, not the time step", "component.update = record('update');",
     [](Component* c) { c->update(0.25f); }, "update 1 this"},
    {"enter, base", "", [](Component* c) { c->onEnter(); }, ""},
    {"update, the generated native set as its own", "component.update = cc.Component.prototype.update;",
     [](Component* c) { c->update(0.25f); }, ""},
    {"exit, the base native set as its own", "component.onExit = cc.Component.prototype.onExit;",
     [](Component* c) { c->onExit(); }, ""},
};

TEST_F(ComponentEvents, TheEngineComponentReachesTheScriptsOwnMethods) {
    for (const ComponentCase& c : componentCases) {
        SCOPED_TRACE(c.label);
        // Own methods left by the row before are deleted, which brings the inherited ones back
        // into view, and the row's setup runs after that.
        eval(std::string("calls = []; delete component.onEnter; delete component.onExit; delete component.update;") +
             c.setup);
        c.act(component);
        EXPECT_EQ(eval("calls.join()"), c.calls);
    }
}

TEST_F(ComponentEvents, ResultsFollowTheCallAndUnknownCodesAreIgnored) {
    eval("component.onEnter = record('onEnter');");
    // The script defines onEnter alone, so its code answers 1; the exit code and the unknown codes
    // 3 and -1 answer 0.
    int codes[] = {cocos2d::kComponentOnEnter, cocos2d::kComponentOnExit, 3, -1};
    int expected[] = {1, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        cocos2d::NativeActionData data{component, &codes[i]};
        EXPECT_EQ(host->dispatchComponentEvent(&data), expected[i]) << codes[i];
    }
}

// The native base onEnter must not send the event to the script again; if it did, 'own' would be
// logged more than once. The host's in-call state has to be cleared once the call returns.
TEST_F(ComponentEvents, CallingTheBaseFromTheScriptDoesNotComeBack) {
    eval("component.onEnter = function () { calls.push('own'); cc.Component.prototype.onEnter.call(this); };");
    component->onEnter();
    EXPECT_EQ(eval("calls.join()"), "own");
    EXPECT_FALSE(host->isInScriptCall());
}

TEST_F(ComponentEvents, SchedulesPauseAndResumeOnTheSchedulerTheyWereMadeOn) {
    auto* own = new cocos2d::Scheduler();
    eval("function tick() {}");
    // The timer is made paused, so finding it running after onEnter proves a resume.
    JSScheduleWrapper* wrapper = scheduleScriptTimer("component", "tick", own);
    component->onEnter();
    EXPECT_FALSE(own->isTargetPaused(wrapper));
    component->onExit();
    EXPECT_TRUE(own->isTargetPaused(wrapper));
    // A wrapper made for no scheduler is left alone.
    JSAutoRealm realm(cx, host->getGlobal());
    JS::RootedObject target(cx, objectNamed("component"));
    JS::RootedValue tick(cx), self(cx, JS::ObjectValue(*target));
    readGlobal("tick", &tick);
    // This wrapper has no scheduler to resume on; the second onEnter has to cope with that and
    // still resume the first timer.
    cocos2d::RefPtr<JSScheduleWrapper> unscheduled = JSScheduleWrapper::create(target, tick, self, nullptr, false);
    component->onEnter();
    EXPECT_FALSE(own->isTargetPaused(wrapper));
    own->release();
}

} // namespace
