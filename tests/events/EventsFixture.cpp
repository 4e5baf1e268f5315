/*
 * Runs each test against a freshly started script host and lets it pass values through script
 * globals, schedule script timers and inspect the host's roots. SetUp adds the class registrations
 * before starting the host and reads the context afterwards; the helpers here work on that
 * context, so they are usable from then on. Access to globals goes through the global object's
 * realm.
 */
#include "EventsFixture.h"

#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_ui_auto.h"
#include "cocos2d_specifics.h"
#include "events/Event.h"
#include "events/Touch.h"

#include <js/GCAPI.h>

namespace {

// Script classes for the engine objects that input events hand to scripts,
// under "testing" so that the real ones of "cc" win when they exist.
constexpr char unitSourcePath[] = "EventsFixture.cpp";
const JSPropertySpec testing_propertyTable[] = {JS_PS_END};

#define JSB_TESTING_TOUCH_FUNCTIONS(F) F("getID", testing_Touch_getID, (jsb::Method<&cocos2d::Touch::getID>))
JSB_DEFINE_CLASS(testing, Touch, "Touch", cocos2d::Touch, "cocos2d::Touch", jsb::noParent, refusingConstructor,
                 JSB_TESTING_TOUCH_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_DEFINE_CLASS(testing, Event, "Event", cocos2d::Event, "cocos2d::Event", jsb::noParent, refusingConstructor,
                 JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)

void registerTestingClasses(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "testing", &ns);
    testing_Touch_register(cx, ns);
    testing_Event_register(cx, ns);
}

} // namespace

void EventsFixture::SetUp() {
    ScriptHostFixture::SetUp();
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->addRegisterFunction(cocos2d_specifics_registerAll);
    host->addRegisterFunction(jsb_cocos2dx_ui_auto_registerAll);
    host->addRegisterFunction(registerTestingClasses);
    host->startHost();
    cx = host->getContext();
}

void EventsFixture::TearDown() {
    // The pool is emptied first, so autoreleased natives are destroyed while the script context
    // still exists; the reboot then ends it.
    drainPool();
    host->rebootHost();
    ScriptHostFixture::TearDown();
}

void EventsFixture::expose(const char* name, JS::HandleValue value) {
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS_SetProperty(cx, global, name, value);
}

void EventsFixture::readGlobal(const char* name, JS::MutableHandleValue value) {
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS_GetProperty(cx, global, name, value);
}

// The pointer is not rooted: a collection can move or free the object, so a caller that goes on
// using it has to root it at once.
JSObject* EventsFixture::objectNamed(const char* name) {
    JS::RootedValue value(cx);
    readGlobal(name, &value);
    return value.isObject() ? &value.toObject() : nullptr;
}

JSScheduleWrapper* EventsFixture::scheduleScriptTimer(const char* target, const char* function,
                                                      cocos2d::Scheduler* scheduler) {
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue targetValue(cx), functionValue(cx);
    readGlobal(target, &targetValue);
    readGlobal(function, &functionValue);
    JS::RootedObject targetObject(cx, &targetValue.toObject());
    cocos2d::RefPtr<JSScheduleWrapper> wrapper =
        JSScheduleWrapper::create(targetObject, functionValue, targetValue, scheduler, false);
    wrapper->scheduleTimer(0.0f, CC_REPEAT_FOREVER, 0.0f, true);
    // The local RefPtr gives up its reference on return, so the raw pointer is good just as long
    // as the scheduler holds the wrapper.
    return wrapper.get();
}

namespace {

// Counts the host's roots of one label that hold a script thing.
class RootLabelCounter final : public JS::CallbackTracer {
public:
    RootLabelCounter(JSContext* cx, const std::string& label) : JS::CallbackTracer(cx), label_(label) {}
    // During the trace the context's name is the label of the root being visited. Roots holding
    // undefined, null or a number have no cell to report and are not counted.
    void onChild(JS::GCCellPtr) override { count += label_ == context().name() ? 1 : 0; }

    size_t count = 0;

private:
    std::string label_;
};

} // namespace

void EventsFixture::collectAndCompact() {
    // Selects all zones for the collection; the Shrink option below is what asks for compaction.
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
}

size_t EventsFixture::rootsLabelled(const std::string& label) const {
    RootLabelCounter counter(cx, label);
    host->getRoots().traceEveryRoot(&counter);
    return counter.count;
}
