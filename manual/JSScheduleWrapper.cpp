#include "JSScheduleWrapper.h"

#include "KeyedScheduleTarget.h"
#include "RootRegistry.h"
#include "ScriptValueTable.h"
#include "base/RefPtr.h"

#include <js/CallAndConstruct.h>
#include <unordered_map>
#include <vector>

namespace {

// The wrappers of one function, held: any number of targets may share a
// function (a method of their prototype).
using FunctionWrappers = std::unordered_map<JSScheduleWrapper*, cocos2d::RefPtr<JSScheduleWrapper>>;
using FunctionTable = ScriptValueTable<FunctionWrappers>;

// Wrappers by the script object they were scheduled for, each object's in
// the order they were added, and by the function they call, with the
// function entry of each wrapper.
ScriptValueTable<cocos2d::RefPtr<cocos2d::__Array>> scheduleTargetTable("schedule wrapper table key");
FunctionTable scheduleFunctionTable("schedule wrapper table key");
std::unordered_map<const JSScheduleWrapper*, FunctionTable::Entry*> functionEntryOf;

// Takes the wrapper out of the wrappers of its function.
void forgetFunctionWrapper(JSScheduleWrapper* wrapper) {
    auto found = functionEntryOf.find(wrapper);
    if (found == functionEntryOf.end()) return;
    FunctionTable::Entry& entry = *found->second;
    functionEntryOf.erase(found);
    auto listed = entry.item.find(wrapper);
    const cocos2d::RefPtr<JSScheduleWrapper> leaving = std::move(listed->second);
    entry.item.erase(listed);
    if (entry.item.empty()) scheduleFunctionTable.erase(entry);
}

// Removes the wrapper from the list; true when the list is left empty.
bool removeFromList(cocos2d::__Array& wrappers, JSScheduleWrapper* wrapper) {
    wrappers.removeObject(wrapper);
    return wrappers.count() == 0;
}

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
    unscheduleAll(); // no timer may outlive its target
    if (scheduler_) scheduler_->release();
    releaseCell(pureJSTarget_);
}

void JSScheduleWrapper::unscheduleAll() {
    if (scheduler_) scheduler_->unscheduleAllForTarget(this);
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
    auto* entry = scheduleTargetTable.find(JS::ObjectOrNullValue(target));
    return entry ? entry->item.get() : nullptr;
}

void JSScheduleWrapper::addTargetWrapper(JS::HandleObject target, JSScheduleWrapper* wrapper) {
    cocos2d::RefPtr<cocos2d::__Array>& wrappers = scheduleTargetTable.findOrAdd(JS::ObjectOrNullValue(target)).item;
    if (!wrappers) wrappers = cocos2d::__Array::create();
    if (wrappers) wrappers->addObject(wrapper);
}

// A wrapper listed under a second function stays under the first as well.
void JSScheduleWrapper::addFunctionWrapper(JS::HandleValue function, JSScheduleWrapper* wrapper) {
    FunctionTable::Entry& entry = scheduleFunctionTable.findOrAdd(function);
    entry.item.emplace(wrapper, wrapper);
    functionEntryOf.emplace(wrapper, &entry);
}

void JSScheduleWrapper::dropTargetWrappers(JS::HandleObject target) {
    cocos2d::RefPtr<cocos2d::__Array> wrappers;
    if (!scheduleTargetTable.take(JS::ObjectOrNullValue(target), &wrappers) || !wrappers) return;
    for (size_t i = 0; i < wrappers->count(); ++i) {
        auto* wrapper = static_cast<JSScheduleWrapper*>(wrappers->getObjectAtIndex(i));
        if (!wrapper) break;
        forgetFunctionWrapper(wrapper);
    }
}

void JSScheduleWrapper::clearWrapperTables() {
    functionEntryOf.clear();
    scheduleFunctionTable.clear();
    scheduleTargetTable.clear();
}

void JSScheduleWrapper::forgetWrapper(JS::HandleObject target, JSScheduleWrapper* wrapper) {
    const cocos2d::RefPtr<JSScheduleWrapper> hold(wrapper); // the tables may hold its last references
    const JS::Value key = JS::ObjectOrNullValue(target);
    auto* entry = scheduleTargetTable.find(key);
    if (entry && entry->item && removeFromList(*entry->item.get(), wrapper)) scheduleTargetTable.erase(*entry);
    forgetFunctionWrapper(wrapper);
}

void JSScheduleWrapper::dropWrappers(JS::HandleObject target, const Pick& picked) {
    cocos2d::__Array* listed = findTargetWrappers(target);
    if (!listed) return;
    std::vector<cocos2d::RefPtr<JSScheduleWrapper>> leaving;
    for (size_t i = 0; i < listed->count(); ++i) {
        auto* wrapper = static_cast<JSScheduleWrapper*>(listed->getObjectAtIndex(i));
        if (!wrapper) break;
        if (picked(*wrapper)) leaving.emplace_back(wrapper);
    }
    for (const cocos2d::RefPtr<JSScheduleWrapper>& wrapper : leaving) {
        wrapper->unscheduleAll();
        forgetWrapper(target, wrapper.get());
    }
}

void JSScheduleWrapper::applyToWrappers(JS::HandleObject target, cocos2d::Scheduler* only,
                                        void (cocos2d::Scheduler::*operation)(void*)) {
    cocos2d::__Array* wrappers = findTargetWrappers(target);
    if (!wrappers) return;
    const cocos2d::RefPtr<cocos2d::__Array> hold(wrappers); // an operation may end the list
    for (size_t i = 0; i < wrappers->count(); ++i) {
        auto* wrapper = static_cast<JSScheduleWrapper*>(wrappers->getObjectAtIndex(i));
        if (!wrapper) break;
        cocos2d::Scheduler* own = wrapper->getScheduler();
        if (own && (!only || own == only)) (own->*operation)(wrapper);
    }
}

void JSScheduleWrapper::dropAllSchedules(JS::HandleObject target) {
    dropWrappers(target, [](const JSScheduleWrapper&) { return true; });
    KeyedScheduleTarget::unscheduleAll(target);
}

void JSScheduleWrapper::dropWrappersAtMinPriority(int32_t minPriority, cocos2d::Scheduler* scheduler) {
    auto stopped = [minPriority, scheduler](JSScheduleWrapper* wrapper) {
        return wrapper->getScheduler() == scheduler &&
               (!wrapper->isUpdateSchedule() || wrapper->getPriority() >= minPriority);
    };
    scheduleFunctionTable.eraseIf([&](FunctionTable::Entry& entry) {
        FunctionWrappers& wrappers = entry.item;
        for (auto it = wrappers.begin(); it != wrappers.end();) {
            if (!stopped(it->first)) {
                ++it;
                continue;
            }
            auto own = functionEntryOf.find(it->first);
            if (own != functionEntryOf.end() && own->second == &entry) functionEntryOf.erase(own);
            it = wrappers.erase(it);
        }
        return wrappers.empty();
    });
    scheduleTargetTable.eraseIf([&](auto& entry) {
        cocos2d::RefPtr<cocos2d::__Array>& wrappers = entry.item;
        std::vector<JSScheduleWrapper*> leaving;
        for (size_t i = 0; i < wrappers->count(); ++i) {
            auto* wrapper = static_cast<JSScheduleWrapper*>(wrappers->getObjectAtIndex(i));
            if (wrapper && stopped(wrapper)) leaving.push_back(wrapper);
        }
        for (JSScheduleWrapper* wrapper : leaving) wrappers->removeObject(wrapper);
        return wrappers->count() == 0;
    });
}
