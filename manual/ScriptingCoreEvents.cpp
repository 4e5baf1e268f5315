// What the engine tells script objects: node and component lifecycle, the
// script schedules that follow a node on and off the stage, touches, mouse,
// keys and focus, and the restart of the script environment.
#include "JSScheduleWrapper.h"
#include "PausedScriptTargets.h"
#include "ProxyTables.h"
#include "ScriptEventNames.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "FailedCalls.h"
#include "cocos2d_specifics.h"

#include "2d/Component.h"
#include "2d/Node.h"
#include "base/Scheduler.h"
#include "events/EventMouse.h"
#include "events/Touch.h"
#include "script/ScriptEvents.h"
#include "ui/Widget.h"

#include <mozilla/Maybe.h>

namespace {

using cocos2d::Scheduler;

// Every call from the engine into script runs in the host global's realm;
// nothing is entered (or called) while the host has no context.
class HostRealm {
public:
    explicit HostRealm(const ScriptingCore& host) {
        if (host.getContext() && host.getGlobal()) realm_.emplace(host.getContext(), host.getGlobal());
    }
    bool entered() const { return realm_.isSome(); }

private:
    mozilla::Maybe<JSAutoRealm> realm_;
};

// What follows a lifecycle call for the script's schedules on the object.
enum class ScheduleStep { None, Resume, Pause, Cleanup, LeaveScheduler };

// One lifecycle action: the script method it calls (none for a cleanup),
// the base native that stands for "not overridden", and the schedule step.
struct LifecycleAction {
    int code;
    const char* name;
    JSNative base;
    ScheduleStep step;
};

const LifecycleAction nodeActions[] = {
    {cocos2d::kNodeOnEnter, "onEnter", jsb::explained<nodeOnEnterBase>, ScheduleStep::Resume},
    {cocos2d::kNodeOnExit, "onExit", jsb::explained<nodeOnExitBase>, ScheduleStep::Pause},
    {cocos2d::kNodeOnEnterTransitionDidFinish, "onEnterTransitionDidFinish",
     jsb::explained<nodeOnEnterTransitionDidFinishBase>, ScheduleStep::None},
    {cocos2d::kNodeOnExitTransitionDidStart, "onExitTransitionDidStart",
     jsb::explained<nodeOnExitTransitionDidStartBase>, ScheduleStep::None},
    {cocos2d::kNodeOnCleanup, nullptr, nullptr, ScheduleStep::Cleanup},
    {cocos2d::kNodeOnSchedulerChange, nullptr, nullptr, ScheduleStep::LeaveScheduler},
};

// "update" gets the integer 1 like the others, not a time step.
const LifecycleAction componentActions[] = {
    {cocos2d::kComponentOnEnter, "onEnter", jsb::explained<componentOnEnterBase>, ScheduleStep::Resume},
    {cocos2d::kComponentOnExit, "onExit", jsb::explained<componentOnExitBase>, ScheduleStep::Pause},
    {cocos2d::kComponentOnUpdate, "update", js_cocos2dx_Component_update, ScheduleStep::None},
};

template <size_t N>
const LifecycleAction* findAction(const LifecycleAction (&actions)[N], int code) {
    for (const LifecycleAction& action : actions) {
        if (action.code == code) return &action;
    }
    return nullptr;
}

// Calls the object's method when the script overrides the base native.
bool callOverride(ScriptingCore& host, ProxyRecord* record, const LifecycleAction& action) {
    JSContext* cx = host.getContext();
    JS::RootedObject object(cx, record->object);
    if (!action.name || !host.hasScriptOverride(object, action.name, action.base)) return false;
    JS::RootedValue owner(cx, JS::ObjectValue(*object));
    JS::RootedValue one(cx, JS::Int32Value(1));
    return host.callOwnerFunction(owner, action.name, JS::HandleValueArray(one));
}

// The script overrides of lifecycle methods under way, innermost last, and
// whether each has called the base native for its own object.
struct OverrideCall {
    void* native;
    bool ranBase;
};
std::vector<OverrideCall> overrideCalls;

// Calls the override. One that failed after it ran the base (an error of a
// child's override on its way up) has done the node's work: running the base
// again would repeat the walk of the whole subtree at every level above.
bool callOverrideOnce(ScriptingCore& host, ProxyRecord* record, const LifecycleAction& action, void* native) {
    overrideCalls.push_back({native, false});
    const bool called = callOverride(host, record, action);
    const bool ranBase = overrideCalls.back().ranBase;
    overrideCalls.pop_back();
    return called || ranBase;
}

// Pauses or resumes the target's wrappers, each on the scheduler it was
// handed to.
void setTargetWrappersPaused(ProxyRecord* record, bool paused) {
    if (!record || !record->object) return;
    JS::RootedObject target(ScriptingCore::getInstance()->getContext(), record->object);
    JSScheduleWrapper::setTargetPaused(target, nullptr, paused);
}

// Takes the target's wrappers off their schedulers and out of the tables,
// with its pauses, as the engine's own entries of a node go: on the one
// scheduler given, or on every one when it is null.
void dropTargetWrappers(ProxyRecord* record, Scheduler* only) {
    if (!record || !record->object) return;
    JS::RootedObject target(ScriptingCore::getInstance()->getContext(), record->object);
    JSScheduleWrapper::dropWrappers(
        target, [only](const JSScheduleWrapper& wrapper) { return !only || wrapper.getScheduler() == only; });
    PausedScriptTargets::resume(target, only);
}

// A node's script schedules follow it as its own entries do: the node's
// scheduler is about to change, and they are taken off the one it leaves.
void leaveSchedulerWrappers(ProxyRecord* record) {
    auto* node = record ? dynamic_cast<cocos2d::Node*>(record->ref) : nullptr;
    if (!node) return;
    dropTargetWrappers(record, node->getScheduler());
}

template <size_t N>
int dispatchLifecycle(ScriptingCore& host, const cocos2d::NativeActionData* data,
                      const LifecycleAction (&actions)[N]) {
    HostRealm realm(host);
    if (!realm.entered() || !data || !data->native || !data->action) return 0;
    const LifecycleAction* action = findAction(actions, *data->action);
    ProxyRecord* record = jsb_find_proxy_by_native(data->native);
    if (!action || !record) return 0;
    // The engine holds a node while it tells of its life.
    auto* node = dynamic_cast<cocos2d::Node*>(record->ref);
    const bool onStageBefore = node && node->isOnStage();
    const int result = callOverrideOnce(host, record, *action, data->native) ? 1 : 0;
    // The script may have untied the object during its call, or taken the
    // node the other way (off the stage during its enter, back onto it
    // during its exit): the newer enter or exit has moved its schedules.
    record = jsb_find_proxy_by_native(data->native);
    const bool onStageAfter = node && node->isOnStage();
    switch (action->step) {
    case ScheduleStep::Resume:
        if (!onStageBefore || onStageAfter) host.resumeTargetWrappers(record);
        break;
    case ScheduleStep::Pause:
        if (onStageBefore || !onStageAfter) host.pauseTargetWrappers(record);
        break;
    case ScheduleStep::Cleanup: host.cleanupTargetWrappers(record); break;
    case ScheduleStep::LeaveScheduler: leaveSchedulerWrappers(record); break;
    case ScheduleStep::None: break;
    }
    return result;
}

// The script value of an engine object, null for none.
template <class T>
JS::Value scriptValueOf(JSContext* cx, T* native) {
    return native ? nativeToScriptValue(cx, native) : JS::NullValue();
}

// Unroots and unties the script object made for a touch or an event: the
// next event gets a new one, and a script that kept the old one holds an
// object without a native.
void dropShortLivedPair(JSContext* cx, void* native) {
    if (native) jsb_unbind_native(cx, native);
}

void dropShortLivedPairs(JSContext* cx, const std::vector<cocos2d::Touch*>& touches) {
    for (cocos2d::Touch* touch : touches) dropShortLivedPair(cx, touch);
}

// The touches as a script array; filling stops at the first store that fails.
JS::Value touchArray(JSContext* cx, const std::vector<cocos2d::Touch*>& touches) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return JS::NullValue();
    uint32_t index = 0;
    for (cocos2d::Touch* touch : touches) {
        JS::RootedValue value(cx, scriptValueOf(cx, touch));
        if (!JS_SetElement(cx, array, index++, value)) break;
    }
    return JS::ObjectValue(*array);
}

// Calls the handler of a listener's script object with the arguments that
// makeArguments appends; nothing (and no argument made) when the listener's
// native has no script object.
template <class MakeArguments>
bool callListener(ScriptingCore& host, void* native, const std::string& name, MakeArguments makeArguments,
                  JS::MutableHandleValue result) {
    ProxyRecord* record = jsb_find_proxy_by_native(native);
    if (!record) return false;
    JSContext* cx = host.getContext();
    JS::RootedValue owner(cx, JS::ObjectValue(*record->object));
    JS::RootedValueVector args(cx);
    if (!makeArguments(args)) return false;
    return host.callOwnerFunction(owner, name.c_str(), args, result);
}

// A menu item was activated: the function that its script object keeps in
// slot 0 runs with the this value of slot 1 and the item as argument.
int dispatchMenuClicked(ScriptingCore& host, cocos2d::Ref* item) {
    ProxyRecord* record = jsb_find_proxy_by_native(item);
    if (!record || !record->object) return 0;
    JSContext* cx = host.getContext();
    JS::RootedObject object(cx, record->object);
    JS::RootedValue function(cx);
    JS::RootedValue thisValue(cx);
    if (!jsb_read_slot_or_side(cx, object, 0, &function) || !function.isObject() ||
        !JS::IsCallable(&function.toObject())) {
        return 0;
    }
    jsb_read_slot_or_side(cx, object, 1, &thisValue);
    JS::RootedValue argument(cx, JS::ObjectValue(*object));
    JS::RootedValue result(cx);
    if (!JS::Call(cx, thisValue, function, JS::HandleValueArray(argument), &result)) {
        reportOrClearPendingException(cx);
        return 0;
    }
    return 1;
}

} // namespace

void ScriptingCore::noteLifecycleBaseCall(void* native) {
    if (!overrideCalls.empty() && overrideCalls.back().native == native) overrideCalls.back().ranBase = true;
}

int ScriptingCore::dispatchEngineEvent(cocos2d::EngineEvent* event) {
    if (!event) return 0;
    if (event->type == cocos2d::kRestartGame) {
        rebootHost();
        return 0;
    }
    HostRealm realm(*this);
    if (!realm.entered() || !event->data) return 0;
    switch (event->type) {
    case cocos2d::kNodeEvent: return dispatchNodeEvent(static_cast<cocos2d::NativeActionData*>(event->data));
    case cocos2d::kMenuClickedEvent: return dispatchMenuClicked(*this, static_cast<cocos2d::Ref*>(event->data));
    case cocos2d::kComponentEvent:
        return dispatchComponentEvent(static_cast<cocos2d::NativeActionData*>(event->data));
    case cocos2d::kTouchEvent: {
        auto* data = static_cast<cocos2d::TouchEventData*>(event->data);
        return dispatchTouchToListener(data->native, data->code, data->touch, data->event) ? 1 : 0;
    }
    case cocos2d::kTouchesEvent: {
        auto* data = static_cast<cocos2d::TouchesEventData*>(event->data);
        if (!data->touches) return 0;
        return dispatchTouchesToListener(data->native, data->code, *data->touches, data->event) ? 1 : 0;
    }
    default: return 0;
    }
}

int ScriptingCore::dispatchNodeEvent(cocos2d::NativeActionData* data) {
    return dispatchLifecycle(*this, data, nodeActions);
}

int ScriptingCore::dispatchComponentEvent(cocos2d::NativeActionData* data) {
    return dispatchLifecycle(*this, data, componentActions);
}

void ScriptingCore::pauseTargetWrappers(ProxyRecord* record) {
    setTargetWrappersPaused(record, true);
}

void ScriptingCore::resumeTargetWrappers(ProxyRecord* record) {
    setTargetWrappersPaused(record, false);
}

void ScriptingCore::cleanupTargetWrappers(ProxyRecord* record) {
    dropTargetWrappers(record, nullptr);
}

int ScriptingCore::dispatchTouchToOwner(int code, cocos2d::Touch* touch, JS::HandleObject owner) {
    if (!context_) return 1;
    JS::RootedValue ignored(context_);
    return dispatchTouchToOwner(code, touch, owner, &ignored);
}

int ScriptingCore::dispatchTouchToOwner(int code, cocos2d::Touch* touch, JS::HandleObject owner,
                                        JS::MutableHandleValue result) {
    HostRealm realm(*this);
    if (!realm.entered()) return 1;
    JS::RootedValue ownerValue(context_, JS::ObjectOrNullValue(owner));
    JS::RootedValue touchValue(context_, scriptValueOf(context_, touch));
    callOwnerFunction(ownerValue, touchFunctionName(code).c_str(), JS::HandleValueArray(touchValue), result);
    dropShortLivedPair(context_, touch);
    return 1;
}

int ScriptingCore::dispatchTouchesToOwner(int code, const std::vector<cocos2d::Touch*>& touches,
                                          JS::HandleObject owner) {
    HostRealm realm(*this);
    if (!realm.entered()) return 1;
    JS::RootedValue ownerValue(context_, JS::ObjectOrNullValue(owner));
    JS::RootedValue array(context_, touchArray(context_, touches));
    callOwnerFunction(ownerValue, touchesFunctionName(code).c_str(), JS::HandleValueArray(array));
    dropShortLivedPairs(context_, touches);
    return 1;
}

bool ScriptingCore::dispatchTouchToListener(void* native, int code, cocos2d::Touch* touch, cocos2d::Event* event) {
    if (!context_) return false;
    JS::RootedValue ignored(context_);
    return dispatchTouchToListener(native, code, touch, event, &ignored);
}

bool ScriptingCore::dispatchTouchToListener(void* native, int code, cocos2d::Touch* touch, cocos2d::Event* event,
                                            JS::MutableHandleValue result) {
    HostRealm realm(*this);
    if (!realm.entered()) return false;
    const bool called = callListener(
        *this, native, touchFunctionName(code),
        [&](JS::RootedValueVector& args) {
            return args.append(scriptValueOf(context_, touch)) && args.append(scriptValueOf(context_, event));
        },
        result);
    dropShortLivedPair(context_, touch);
    dropShortLivedPair(context_, event);
    return called;
}

bool ScriptingCore::dispatchTouchesToListener(void* native, int code, const std::vector<cocos2d::Touch*>& touches,
                                              cocos2d::Event* event) {
    if (!context_) return false;
    JS::RootedValue ignored(context_);
    return dispatchTouchesToListener(native, code, touches, event, &ignored);
}

// The array is made whether or not there is a handler to get it.
bool ScriptingCore::dispatchTouchesToListener(void* native, int code, const std::vector<cocos2d::Touch*>& touches,
                                              cocos2d::Event* event, JS::MutableHandleValue result) {
    HostRealm realm(*this);
    if (!realm.entered()) return false;
    JS::RootedValue array(context_, touchArray(context_, touches));
    const bool called = callListener(
        *this, native, touchesFunctionName(code),
        [&](JS::RootedValueVector& args) { return args.append(array) && args.append(scriptValueOf(context_, event)); },
        result);
    dropShortLivedPairs(context_, touches);
    dropShortLivedPair(context_, event);
    return called;
}

bool ScriptingCore::dispatchMouseToListener(void* native, int code, cocos2d::EventMouse* event) {
    if (!context_) return false;
    JS::RootedValue ignored(context_);
    return dispatchMouseToListener(native, code, event, &ignored);
}

bool ScriptingCore::dispatchMouseToListener(void* native, int code, cocos2d::EventMouse* event,
                                            JS::MutableHandleValue result) {
    HostRealm realm(*this);
    if (!realm.entered()) return false;
    const bool called = callListener(
        *this, native, mouseFunctionName(code),
        [&](JS::RootedValueVector& args) { return args.append(scriptValueOf<cocos2d::Event>(context_, event)); },
        result);
    dropShortLivedPair(context_, event);
    return called;
}

// A key listener without a script object keeps its event's pair.
bool ScriptingCore::dispatchKeyToListener(void* native, int keyCode, bool pressed, cocos2d::Event* event) {
    HostRealm realm(*this);
    if (!realm.entered() || !jsb_find_proxy_by_native(native)) return false;
    JS::RootedValue ignored(context_);
    const bool called = callListener(
        *this, native, pressed ? "_onKeyPressed" : "_onKeyReleased",
        [&](JS::RootedValueVector& args) {
            return args.append(JS::Int32Value(keyCode)) && args.append(scriptValueOf(context_, event));
        },
        &ignored);
    dropShortLivedPair(context_, event);
    return called;
}

bool ScriptingCore::dispatchFocusToListener(void* native, cocos2d::ui::Widget* losing, cocos2d::ui::Widget* getting) {
    HostRealm realm(*this);
    if (!realm.entered()) return false;
    JS::RootedValue ignored(context_);
    return callListener(
        *this, native, "onFocusChanged",
        [&](JS::RootedValueVector& args) {
            return args.append(scriptValueOf(context_, losing)) && args.append(scriptValueOf(context_, getting));
        },
        &ignored);
}
