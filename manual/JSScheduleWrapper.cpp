#include "JSScheduleWrapper.h"

#include "RootRegistry.h"
#include "ScheduleWrapperTable.h"

#include <js/CallAndConstruct.h>

namespace {

// Wrappers by the script object they were scheduled for, and by the function
// they call.
ScheduleWrapperTable scheduleTargetTable;
ScheduleWrapperTable scheduleFunctionTable;

// The id of "update", pinned (never collected) in each context that asks.
jsid updateName(JSContext* cx, unsigned int generation) {
    static unsigned int pinnedIn = 0;
    static jsid pinned = JS::PropertyKey::Void();
    if (pinned.isVoid() || pinnedIn != generation) {
        JSString* atom = JS_AtomizeAndPinString(cx, "update");
        pinned = atom ? JS::PropertyKey::NonIntAtom(atom) : JS::PropertyKey::Void();
        pinnedIn = generation;
    }
    return pinned;
}

// Anything else scheduled as a callback is an empty one: never called.
bool isCallable(const JS::Value& value) { return value.isObject() && JS::IsCallable(&value.toObject()); }

} // namespace

unsigned int JSScheduleWrapper::deaths_ = 0;

JSScheduleWrapper::~JSScheduleWrapper() {
    ++deaths_;
    if (scheduler_) {
        // No timer may outlive its target.
        scheduler_->unscheduleAllForTarget(this);
        scheduler_->release();
    }
    releaseCell(pureJSTarget_);
}

void JSScheduleWrapper::holdScriptTarget(JSObject* target) {
    if (isStale()) return;
    pureJSTarget_ = target;
    addNamedObjectRoot(ScriptingCore::getInstance()->getContext(), &pureJSTarget_, "Pure JS target");
}

JSObject* JSScheduleWrapper::getPureJSTarget() const { return isStale() ? nullptr : pureJSTarget_.get(); }

void JSScheduleWrapper::setScheduler(cocos2d::Scheduler* scheduler) {
    if (scheduler) scheduler->retain();
    if (scheduler_) scheduler_->release();
    scheduler_ = scheduler;
}

// A throw is reported here and goes no further: neither the scheduler's
// other callbacks nor a script that runs the scheduler's update see it.
void JSScheduleWrapper::onScheduleTick(float dt) {
    if (isStale()) return;
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedValue function(cx, getCallbackFunc());
    JS::RootedObject global(cx, host->getGlobal());
    if (!isCallable(function) || !global) return;
    JSAutoRealm realm(cx, global);
    JS::RootedValue thisValue(cx, getCallbackThis());
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::RootedValue argument(cx, JS::DoubleValue(JS::CanonicalizeNaN(dt)));
    JS::RootedValue ignored(cx);
    if (!JS_CallFunctionValue(cx, thisObject, function, JS::HandleValueArray(argument), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

void JSScheduleWrapper::update(float dt) {
    if (isStale()) return;
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedValue owner(cx, getCallbackThis());
    if (!owner.isObject()) return;
    // Every frame of every update passes here: the name is looked up once
    // per context, and the method is read once per call.
    JS::RootedObject object(cx, &owner.toObject());
    JSAutoRealm realm(cx, object);
    JS::RootedId name(cx, updateName(cx, host->getContextGeneration()));
    JS::RootedValue function(cx);
    if (!JS_GetPropertyById(cx, object, name, &function)) {
        reportOrClearPendingException(cx);
        return;
    }
    if (!isCallable(function)) return;
    JS::RootedValue argument(cx, JS::DoubleValue(JS::CanonicalizeNaN(dt)));
    JS::RootedValue ignored(cx);
    if (!JS_CallFunctionValue(cx, object, function, JS::HandleValueArray(argument), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

cocos2d::__Array* JSScheduleWrapper::findTargetWrappers(JS::HandleObject target) {
    return scheduleTargetTable.find(JS::ObjectOrNullValue(target));
}

void JSScheduleWrapper::addTargetWrapper(JS::HandleObject target, JSScheduleWrapper* wrapper) {
    scheduleTargetTable.add(JS::ObjectOrNullValue(target), wrapper);
}

void JSScheduleWrapper::addFunctionWrapper(JS::HandleValue function, JSScheduleWrapper* wrapper) {
    scheduleFunctionTable.add(function, wrapper);
}

void JSScheduleWrapper::dropTargetWrappers(JS::HandleObject target) {
    cocos2d::__Array* wrappers = scheduleTargetTable.take(JS::ObjectOrNullValue(target));
    if (!wrappers) return;
    scheduleFunctionTable.removeFromAllLists(*wrappers);
    wrappers->release();
}

void JSScheduleWrapper::clearWrapperTables() {
    scheduleFunctionTable.clear();
    scheduleTargetTable.clear();
}

cocos2d::__Array* JSScheduleWrapper::findFunctionWrappers(JS::HandleValue function) {
    return scheduleFunctionTable.find(function);
}

void JSScheduleWrapper::forgetWrapper(JS::HandleObject target, JSScheduleWrapper* wrapper) {
    wrapper->retain(); // the lists may hold its last references
    scheduleTargetTable.remove(JS::ObjectOrNullValue(target), wrapper);
    scheduleFunctionTable.removeFromFirstList(wrapper);
    wrapper->release();
}

void JSScheduleWrapper::dropWrappersAtMinPriority(int32_t minPriority, cocos2d::Scheduler* scheduler) {
    auto stopped = [minPriority, scheduler](JSScheduleWrapper* wrapper) {
        return wrapper->getScheduler() == scheduler &&
               (!wrapper->isUpdateSchedule() || wrapper->getPriority() >= minPriority);
    };
    scheduleFunctionTable.removeWhere(stopped);
    scheduleTargetTable.removeWhere(stopped);
}
