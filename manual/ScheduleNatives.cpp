// Script functions scheduled on nodes and on schedulers: timers and
// per-frame updates whose engine target is a JSScheduleWrapper listed under
// the script target while its schedule lives, and the scheduler's keyed form.
#include "cocos2d_specifics.h"

#include "BindingArguments.h"
#include "BindingReport.h"
#include "JSFunctionWrapper.h"
#include "JSScheduleWrapper.h"
#include "KeyedScheduleTarget.h"
#include "ProxyTables.h"
#include "ScriptingCore.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "2d/Node.h"
#include "base/Scheduler.h"

#include <js/Conversions.h>
#include <cmath>
#include <memory>

namespace {

using cocos2d::Node;
using cocos2d::Scheduler;

// Gives null when `this` is no object, has no pair, has a native that is not an engine object, or
// has one of another class. A Scheduler function called on a node's script object therefore gets
// null from the cast, and its caller refuses the call.
template <class T>
T* nativeOfThis(const JS::CallArgs& args) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    return record && record->ref ? dynamic_cast<T*>(record->ref) : nullptr;
}

// Looks at the plain native pointer and not at ref, so a native that is not an engine object
// counts as well.
bool hasNative(JSObject* object) {
    ProxyRecord* record = jsb_find_proxy_by_object(object);
    return record && record->native;
}

// The most arguments of a call that ignores the ones past those it reads.
constexpr unsigned anyMore = ~0u;

// The false returned here is what a native function hands the script engine to say that the call
// failed, so callers can return this result directly.
bool raised(JSContext* cx, const char* message) {
    jsbRaiseError(cx, "%s", message);
    return false;
}

// The counterpart of raised for failures reported with a source line and function name. The line
// is a parameter because __LINE__ has to be expanded where the failure is found.
bool logged(JSContext* cx, int line, const char* function, const char* message) {
    jsbReportError(cx, unitSourcePath, line, function, "%s", message);
    return false;
}

// Refuses a call whose argument count is outside [least, most], naming the
// call and what it takes.
bool countWithin(JSContext* cx, const JS::CallArgs& args, const char* name, unsigned least, unsigned most) {
    const unsigned count = args.length();
    if (count >= least && count <= most) return true;
    // The bounds choose the wording. A count of 0 against 1 and anyMore reads "0, was expecting at
    // least 1", and a count of 3 against 2 and 2 reads "3, was expecting 2".
    if (least == most) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting %u", name, count, least);
    } else if (most == anyMore) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting at least %u", name, count, least);
    } else {
        jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting %u to %u", name, count, least, most);
    }
    return false;
}

// Equal bounds make countWithin accept one count only and pick its shortest message.
bool countIs(JSContext* cx, const JS::CallArgs& args, const char* name, unsigned expected) {
    return countWithin(cx, args, name, expected, expected);
}

// The times of a timer: ToNumber, narrowed to float; the repeat count
// truncated to an unsigned 32-bit count (NaN and negatives give 0).
bool toSeconds(JSContext* cx, JS::HandleValue value, float* out) {
    double number = 0;
    // ToNumber may run script, such as an object's valueOf, and fails when that throws or the
    // value is a symbol. The output is then left untouched.
    if (!JS::ToNumber(cx, value, &number)) return false;
    *out = static_cast<float>(number);
    return true;
}

bool toRepeat(JSContext* cx, JS::HandleValue value, unsigned int* out) {
    double number = 0;
    if (!JS::ToNumber(cx, value, &number)) return false;
    // Written as a negated comparison so that NaN, for which every comparison is false, becomes 0
    // along with the negatives. Together with the upper limit below, this keeps the cast within
    // the range where C++ defines it: 2.9 gives 2, -1 gives 0 and Infinity gives 4294967295.
    if (!(number > 0)) number = 0;
    *out = number >= 4294967295.0 ? 4294967295u : static_cast<unsigned int>(number);
    return true;
}

struct TimerTimes {
    // The defaults stand for arguments a script leaves out: a timer given only its callback has
    // interval 0, repeats forever, has no delay and is not paused.
    float interval = 0.0f;
    unsigned int repeat = CC_REPEAT_FOREVER;
    float delay = 0.0f;
    bool paused = false;
};

// Reads the times that are given, from the argument at `first` on.
bool readTimes(JSContext* cx, const JS::CallArgs& args, unsigned first, TimerTimes* times) {
    // Presence is judged by the argument count alone, and the order is interval, repeat, delay,
    // paused. With first at 1, a call of (callback, 0.5, 3) sets interval to 0.5 and repeat to 3
    // and keeps the default delay and pause. A failed conversion stops the reading, so earlier
    // fields may already be changed, and callers give up the call.
    const unsigned count = args.length();
    if (count > first && !toSeconds(cx, args[first], &times->interval)) return false;
    if (count > first + 1 && !toRepeat(cx, args[first + 1], &times->repeat)) return false;
    if (count > first + 2 && !toSeconds(cx, args[first + 2], &times->delay)) return false;
    if (count > first + 3) times->paused = JS::ToBoolean(args[first + 3]);
    return true;
}

// A target argument must be an object; anything else is refused.
bool targetArgument(JSContext* cx, JS::HandleValue value, int line, const char* function,
                    JS::MutableHandleObject out) {
    // The target is checked before toObject, which may only be called on a value that holds an
    // object.
    if (!value.isObject()) return logged(cx, line, function, "Error processing arguments");
    out.set(&value.toObject());
    return true;
}

// A new wrapper for the scheduler, listed under the target.
cocos2d::RefPtr<JSScheduleWrapper> createWrapper(JS::HandleObject target, JS::HandleValue function,
                                                 JS::HandleValue thisValue, Scheduler* scheduler, bool isUpdate) {
    cocos2d::RefPtr<JSScheduleWrapper> wrapper =
        JSScheduleWrapper::create(target, function, thisValue, scheduler, isUpdate);
    // Only a target with no native paired to it is held through the wrapper in this way. The check
    // is made once, when the wrapper is created, and is not repeated when a listed wrapper is
    // found again.
    if (!hasNative(target)) wrapper->holdScriptTarget(target);
    return wrapper;
}

// The wrapper of the target that calls the function on the scheduler: the
// one listed, or a new one.
cocos2d::RefPtr<JSScheduleWrapper> findOrCreateWrapper(JS::HandleObject target, JS::HandleValue function,
                                                       JS::HandleValue thisValue, Scheduler* scheduler) {
    // Scheduling the same function again for the same target and scheduler reuses the listed
    // wrapper. The this value passed in is used only when a new wrapper has to be made.
    if (JSScheduleWrapper* listed = JSScheduleWrapper::findTimer(target, scheduler, function)) return listed;
    return createWrapper(target, function, thisValue, scheduler, false);
}

// The per-frame wrapper of the target on the scheduler: the one listed, or a
// new one over the target's current "update" (it calls the target's current
// "update", whatever it was when scheduled: one serves).
cocos2d::RefPtr<JSScheduleWrapper> findOrCreateUpdateWrapper(JSContext* cx, JS::HandleObject target,
                                                             JS::HandleValue thisValue, Scheduler* scheduler) {
    if (JSScheduleWrapper* listed = JSScheduleWrapper::findUpdate(target, scheduler)) return listed;
    JS::RootedValue update(cx);
    // Null comes back only when reading the property fails, for instance because a getter throws.
    // A target without an "update" reads as undefined, which is no failure, and still gets a
    // wrapper.
    if (!JS_GetProperty(cx, target, "update", &update)) return nullptr;
    return createWrapper(target, update, thisValue, scheduler, true);
}

// Accepts null so that callers can pass a find result straight in: unscheduling something that was
// not scheduled does nothing and raises no error.
void unscheduleWrapper(JSScheduleWrapper* wrapper) {
    if (wrapper) wrapper->unscheduleAll();
}

// What a node function works on: the call's this object and its node.
struct NodeCall {
    // Null when `this` is no object. The node is null in that case too, so a caller that has
    // tested node may use self without a second test. The rooted member ties the struct to the
    // stack, where roots must be released in reverse order of their making.
    JS::RootedObject self;
    Node* node;
    NodeCall(JSContext* cx, const JS::CallArgs& args)
        : self(cx, args.thisv().isObject() ? &args.thisv().toObject() : nullptr), node(nativeOfThis<Node>(args)) {}
};

// Unlike NodeCall it keeps no script object, because the Scheduler functions take their target
// from the arguments and not from `this`.
struct SchedulerCall {
    Scheduler* scheduler;
    explicit SchedulerCall(const JS::CallArgs& args) : scheduler(nativeOfThis<Scheduler>(args)) {}
};

// The start of the two timer functions of a scheduler: at least two
// arguments, a scheduler behind `this`, an object as target.
bool startTimerCall(JSContext* cx, const JS::CallArgs& args, const char* name, unsigned targetIndex,
                    Scheduler** scheduler, JS::MutableHandleObject target) {
    // The count comes first because targetIndex is 0 or 1: with at least two arguments present,
    // the read of args[targetIndex] below stays within what the script passed.
    if (!countWithin(cx, args, name, 2, anyMore)) return false;
    *scheduler = nativeOfThis<Scheduler>(args);
    if (!*scheduler) return logged(cx, __LINE__, name, "Invalid Native Object");
    return targetArgument(cx, args[targetIndex], __LINE__, name, target);
}

// A node's new schedule starts paused while the node is not running or is
// paused on its scheduler.
bool nodeSchedulePaused(const NodeCall& call) {
    // The running test comes first, so a node that is not running starts its schedule paused
    // without the wrappers being asked.
    return !call.node->isRunning() || JSScheduleWrapper::isTargetPaused(call.self, call.node->getScheduler());
}

// Schedules the node's timer of the callback (args[0]) on the node's
// scheduler.
bool scheduleNodeTimer(JSContext* cx, const JS::CallArgs& args, const char* name, const TimerTimes& times) {
    NodeCall call(cx, args);
    // The node must be tested before the next line, which dereferences self.
    if (!call.node) return logged(cx, __LINE__, name, "Invalid Native Object");
    JS::RootedValue self(cx, JS::ObjectValue(*call.self));
    // Decided from the node and its wrappers before a new wrapper is listed, so the new one has no
    // part in the answer. The paused field of times is not used on this path: a fifth argument to
    // schedule does pass through readTimes, but has no effect on the timer.
    const bool paused = nodeSchedulePaused(call);
    // The temporary reference returned here lasts to the end of the full expression, so a newly
    // made wrapper is owned by it until scheduleTimer has returned.
    findOrCreateWrapper(call.self, args[0], self, call.node->getScheduler())
        ->scheduleTimer(times.interval, times.repeat, times.delay, paused);
    args.rval().setUndefined();
    return true;
}

} // namespace

// ---- Node ----

// (callback, interval, repeat, delay); a key after them, as web scripts
// pass it, is not needed to find the timer again and is ignored.
bool js_CCNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCNode_schedule";
    if (!countWithin(cx, args, name, 1, anyMore)) return false;
    TimerTimes times;
    // The times start at argument 1, after the callback. They are converted before the node is
    // looked up, so any script the conversion runs has finished by the time scheduleNodeTimer
    // finds the native.
    if (!readTimes(cx, args, 1, &times)) return logged(cx, __LINE__, name, "Error processing arguments");
    return scheduleNodeTimer(cx, args, name, times);
}

bool js_CCNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCNode_scheduleOnce";
    if (!countWithin(cx, args, name, 1, anyMore)) return false;
    TimerTimes times;
    // In the engine the repeat count is the number of further runs after the first, so 0 means a
    // single run. The second argument is read as the delay and not as an interval, so (callback,
    // 2) runs the callback once after two seconds, and (callback) leaves the delay at 0.
    times.repeat = 0;
    if (argc > 1 && !toSeconds(cx, args[1], &times.delay)) {
        return logged(cx, __LINE__, name, "Error processing arguments");
    }
    return scheduleNodeTimer(cx, args, name, times);
}

// The node's timer of the callback on the node's scheduler, whatever other
// targets share the callback. A second argument (a target, as web scripts
// pass it) is ignored: the node is the target.
bool js_CCNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCNode_unschedule";
    if (!countWithin(cx, args, name, 1, anyMore)) return false;
    NodeCall call(cx, args);
    if (!call.node) return logged(cx, __LINE__, name, "Invalid Native Object");
    // The timer is found by the same three things it was listed under: target, scheduler and
    // function. A script has to pass the same function object it scheduled, since an equal-looking
    // new closure is another function.
    unscheduleWrapper(JSScheduleWrapper::findTimer(call.self, call.node->getScheduler(), args[0]));
    args.rval().setUndefined();
    return true;
}

namespace {

// The node's one update wrapper on its scheduler, with the priority given.
bool scheduleNodeUpdate(JSContext* cx, const JS::CallArgs& args, const char* function, int32_t priority) {
    NodeCall call(cx, args);
    if (!call.node) return logged(cx, __LINE__, function, "Invalid Native Object");
    JS::RootedValue self(cx, JS::ObjectValue(*call.self));
    // Read before the wrapper is looked up or made, as in scheduleNodeTimer.
    const bool paused = nodeSchedulePaused(call);
    cocos2d::RefPtr<JSScheduleWrapper> wrapper =
        findOrCreateUpdateWrapper(cx, call.self, self, call.node->getScheduler());
    // Nothing is reported here, because the failed read of "update" has already left its own
    // exception on the context.
    if (!wrapper) return false;
    wrapper->scheduleUpdate(priority, paused);
    args.rval().setUndefined();
    return true;
}

} // namespace

bool js_cocos2dx_CCNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_cocos2dx_CCNode_scheduleUpdate";
    if (!countIs(cx, args, name, 0)) return false;
    return scheduleNodeUpdate(cx, args, name, 0);
}

bool js_cocos2dx_CCNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_cocos2dx_CCNode_scheduleUpdateWithPriority";
    if (!countIs(cx, args, name, 1)) return false;
    // The native is checked before the priority is converted, so a wrong `this` is reported ahead
    // of a bad argument. scheduleNodeUpdate looks the node up again afterwards and does not rely
    // on a pointer obtained before the conversion.
    if (!nativeOfThis<Node>(args)) return logged(cx, __LINE__, name, "Invalid Native Object");
    int32_t priority = 0;
    if (!jsval_to_int32_t(cx, args[0], &priority)) return logged(cx, __LINE__, name, "Error processing arguments");
    return scheduleNodeUpdate(cx, args, name, priority);
}

bool js_cocos2dx_CCNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countIs(cx, args, "js_cocos2dx_CCNode_unscheduleUpdate", 0)) return false;
    NodeCall call(cx, args);
    if (!call.node) return raised(cx, "Invalid Native Object");
    Scheduler* scheduler = call.node->getScheduler();
    // Two separate schedules may exist: the node's own engine update, registered under the node
    // itself, and the script one, registered under a wrapper. Neither call reaches the other's
    // entry, so both are needed.
    scheduler->unscheduleUpdate(call.node);
    unscheduleWrapper(JSScheduleWrapper::findUpdate(call.self, scheduler));
    args.rval().setUndefined();
    return true;
}

// Every script schedule of the node, on whichever scheduler it is.
bool js_cocos2dx_CCNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countIs(cx, args, "js_cocos2dx_CCNode_unscheduleAllCallbacks", 0)) return false;
    NodeCall call(cx, args);
    if (!call.node) return raised(cx, "Invalid Native Object");
    // The engine call covers what is registered under the node itself on its present scheduler.
    // The script schedules are registered under wrappers, so they are dropped separately, with a
    // condition that accepts each one.
    call.node->getScheduler()->unscheduleAllForTarget(call.node);
    JSScheduleWrapper::dropWrappers(call.self, [](const JSScheduleWrapper&) { return true; });
    args.rval().setUndefined();
    return true;
}

namespace {

// Node.pause and Node.resume: the node's script schedules, then the node.
bool pauseOrResumeNode(JSContext* cx, unsigned argc, JS::Value* vp, bool pausing) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = pausing ? "js_cocos2dx_Node_pause" : "js_cocos2dx_Node_resume";
    if (!countIs(cx, args, name, 0)) return false;
    NodeCall call(cx, args);
    if (!call.node) {
        jsbReportError(cx, unitSourcePath, __LINE__, pausing ? "js_cocos2dx_CCNode_pause" : "js_cocos2dx_CCNode_resume",
                       "%s : Invalid Native Object", name);
        return false;
    }
    // No scheduler is named here, whereas the Scheduler functions below pass their own to limit
    // the change to it.
    JSScheduleWrapper::setTargetPaused(call.self, nullptr, pausing);
    if (pausing) {
        call.node->pause();
    } else {
        call.node->resume();
    }
    args.rval().setUndefined();
    return true;
}

} // namespace

bool js_cocos2dx_CCNode_pause(JSContext* cx, unsigned argc, JS::Value* vp) {
    return pauseOrResumeNode(cx, argc, vp, true);
}

bool js_cocos2dx_CCNode_resume(JSContext* cx, unsigned argc, JS::Value* vp) {
    return pauseOrResumeNode(cx, argc, vp, false);
}

// ---- Scheduler ----
// Each function reaches the target's schedules on its own scheduler alone.

bool js_CCScheduler_schedule(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCScheduler_schedule";
    Scheduler* scheduler = nullptr;
    JS::RootedObject target(cx);
    // The callback is argument 0 and the target argument 1, the reverse of
    // scheduleCallbackForTarget. The rest follow as interval, repeat, delay and paused at 2 to 5,
    // and the key at 6, which is why the key is read only when argc is above 6.
    if (!startTimerCall(cx, args, name, 1, &scheduler, &target)) return false;
    TimerTimes times;
    std::string key;
    if (!readTimes(cx, args, 2, &times) || (argc > 6 && !jsval_to_string(cx, args[6], &key))) {
        return logged(cx, __LINE__, name, "Error processing arguments");
    }
    // The holder and the function go with the engine's callback.
    std::shared_ptr<KeyedScheduleTarget> holder = KeyedScheduleTarget::acquire(cx, target);
    std::shared_ptr<JSFunctionWrapper> function;
    // Anything but a function leaves the pointer null. The timer is still placed, and its callback
    // then does nothing on each run.
    if (JS_TypeOfValue(cx, args[0]) == JSTYPE_FUNCTION) {
        function = std::make_shared<JSFunctionWrapper>(cx, target, args[0]);
    }
    // Captured by the callback although its body does not use it: the copy the engine keeps is
    // what ties the placing to the life of the timer. The function is shared in the same way, so
    // copies of the callback refer to one wrapper.
    auto placed = holder->placedOn(scheduler);
    auto callback = [placed, function](float dt) {
        if (function) jsb::callScriptCallback<void, float>(*function, dt);
    };
    // The holder's key serves as the engine target in place of the script object.
    // unscheduleCallbackForTarget gets its target pointer from KeyedScheduleTarget::find when it
    // is given a string.
    scheduler->schedule(callback, holder->key(), times.interval, times.repeat, times.delay, times.paused, key);
    args.rval().setUndefined();
    return true;
}

bool js_CCScheduler_scheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCScheduler_scheduleCallbackForTarget";
    Scheduler* scheduler = nullptr;
    JS::RootedObject target(cx);
    if (!startTimerCall(cx, args, name, 0, &scheduler, &target)) return false;
    TimerTimes times;
    if (!readTimes(cx, args, 2, &times)) return logged(cx, __LINE__, name, "Error processing arguments");
    // A pause asked for by the caller and one already on the target both count, so passing false
    // does not start a timer running on a paused target.
    const bool paused = times.paused || JSScheduleWrapper::isTargetPaused(target, scheduler);
    // The target is argument 0 and doubles as the this value of the callback, which is argument 1.
    findOrCreateWrapper(target, args[1], args[0], scheduler)
        ->scheduleTimer(times.interval, times.repeat, times.delay, paused);
    args.rval().setUndefined();
    return true;
}

bool js_CCScheduler_scheduleUpdateForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCScheduler_scheduleUpdateForTarget";
    if (!countWithin(cx, args, name, 1, anyMore)) return false;
    SchedulerCall call(args);
    if (!call.scheduler) return logged(cx, __LINE__, name, "Invalid Native Object");
    JS::RootedObject target(cx);
    if (!targetArgument(cx, args[0], __LINE__, name, &target)) return false;
    int32_t priority = 0;
    // Without a second argument the priority stays 0, the value Node's plain scheduleUpdate uses
    // too.
    if (argc > 1 && !jsval_to_int32_t(cx, args[1], &priority)) {
        return logged(cx, __LINE__, name, "Error processing arguments");
    }
    // The argument count is tested first, so args[2] is read only when given. As with timers, a
    // target that is already paused on this scheduler keeps the new update paused whatever the
    // argument says.
    const bool paused =
        (argc > 2 && JS::ToBoolean(args[2])) || JSScheduleWrapper::isTargetPaused(target, call.scheduler);
    cocos2d::RefPtr<JSScheduleWrapper> wrapper = findOrCreateUpdateWrapper(cx, target, args[0], call.scheduler);
    // Fails only when reading the target's "update" failed, with that exception still pending.
    if (!wrapper) return false;
    wrapper->scheduleUpdate(priority, paused);
    args.rval().setUndefined();
    return true;
}

bool js_CCScheduler_unscheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_CCScheduler_unscheduleCallbackForTarget";
    if (!countIs(cx, args, name, 2)) return false;
    SchedulerCall call(args);
    if (!call.scheduler) return raised(cx, "Invalid Native Object");
    JS::RootedObject target(cx);
    // The result has a slot of its own in the call frame, so setting it this early leaves the
    // arguments read below intact, and both branches can return without setting it again.
    args.rval().setUndefined();
    // The type of the first argument selects the form: a string means (key, target), for timers
    // placed by js_CCScheduler_schedule, and anything else means (target, callback), for those
    // placed through a wrapper.
    if (args[0].isString()) {
        std::string key;
        if (!jsval_to_string(cx, args[0], &key)) return logged(cx, __LINE__, name, "Error processing argument: key");
        if (!targetArgument(cx, args[1], __LINE__, name, &target)) return false;
        // find, unlike acquire, is used here so that a target with no holder is simply left alone,
        // and the call still succeeds.
        if (void* holder = KeyedScheduleTarget::find(target)) call.scheduler->unschedule(key, holder);
        return true;
    }
    if (!targetArgument(cx, args[0], __LINE__, name, &target)) return false;
    unscheduleWrapper(JSScheduleWrapper::findTimer(target, call.scheduler, args[1]));
    return true;
}

namespace {

// The Scheduler functions of one target argument: the count, the scheduler
// of `this` and the target checked, then the action.
template <class Action>
bool withSchedulerTarget(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, bool logsMissingThis,
                         Action action) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countIs(cx, args, name, 1)) return false;
    SchedulerCall call(args);
    if (!call.scheduler) {
        // The flag changes only how a missing scheduler is reported. Both ways return false, and
        // the action is not run.
        return logsMissingThis ? logged(cx, __LINE__, name, "Invalid Native Object")
                               : raised(cx, "Invalid Native Object");
    }
    JS::RootedObject target(cx);
    if (!targetArgument(cx, args[0], __LINE__, name, &target)) return false;
    // Set before the action runs, so an action with an answer, such as isTargetPaused, can
    // overwrite it, while the others leave undefined as the result.
    args.rval().setUndefined();
    action(call.scheduler, target, args);
    return true;
}

} // namespace

bool js_CCScheduler_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withSchedulerTarget(cx, argc, vp, "js_CCScheduler_unscheduleUpdate", false,
                               [](Scheduler* scheduler, JS::HandleObject target, const JS::CallArgs&) {
                                   unscheduleWrapper(JSScheduleWrapper::findUpdate(target, scheduler));
                               });
}

bool js_CCScheduler_unscheduleAllForTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withSchedulerTarget(cx, argc, vp, "js_CCScheduler_unscheduleAllForTarget", false,
                               [](Scheduler* scheduler, JS::HandleObject target, const JS::CallArgs&) {
                                   // The condition spares the target's wrappers on other
                                   // schedulers, whereas Node's unscheduleAllCallbacks drops them
                                   // on all schedulers.
                                   JSScheduleWrapper::dropWrappers(target, [scheduler](const JSScheduleWrapper& w) {
                                       return w.getScheduler() == scheduler;
                                   });
                               });
}

bool js_CCScheduler_pauseTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withSchedulerTarget(cx, argc, vp, "js_CCScheduler_pauseTarget", false,
                               [](Scheduler* scheduler, JS::HandleObject target, const JS::CallArgs&) {
                                   JSScheduleWrapper::setTargetPaused(target, scheduler, true);
                               });
}

bool js_CCScheduler_resumeTarget(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withSchedulerTarget(cx, argc, vp, "js_CCScheduler_resumeTarget", false,
                               [](Scheduler* scheduler, JS::HandleObject target, const JS::CallArgs&) {
                                   JSScheduleWrapper::setTargetPaused(target, scheduler, false);
                               });
}

bool js_cocos2dx_CCScheduler_isTargetPaused(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withSchedulerTarget(cx, argc, vp, "js_cocos2dx_CCScheduler_isTargetPaused", true,
                               [](Scheduler* scheduler, JS::HandleObject target, const JS::CallArgs& args) {
                                   // Takes args by const reference and can still set the result,
                                   // since args only points into the call's frame. This replaces
                                   // the undefined stored before the action.
                                   args.rval().setBoolean(JSScheduleWrapper::isTargetPaused(target, scheduler));
                               });
}

bool js_cocos2dx_CCScheduler_unscheduleAll(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_cocos2dx_CCScheduler_unscheduleAll";
    if (!countIs(cx, args, name, 0)) return false;
    SchedulerCall call(args);
    if (!call.scheduler) return logged(cx, __LINE__, name, "Invalid Native Object");
    call.scheduler->unscheduleAll(); // the wrappers' schedules end, and with them the wrappers
    args.rval().setUndefined();
    return true;
}

// Works on the scheduler as a whole, so its one argument is a priority and not a target. The
// priority is converted only after the scheduler has been found, and a failed conversion leaves
// all schedules as they were.
bool js_cocos2dx_CCScheduler_unscheduleAllCallbacksWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    static const char name[] = "js_cocos2dx_CCScheduler_unscheduleAllCallbacksWithMinPriority";
    if (!countIs(cx, args, name, 1)) return false;
    SchedulerCall call(args);
    if (!call.scheduler) return logged(cx, __LINE__, name, "Invalid Native Object");
    int32_t minPriority = 0;
    if (!jsval_to_int32_t(cx, args[0], &minPriority)) return logged(cx, __LINE__, name, "Error processing arguments");
    call.scheduler->unscheduleAllWithMinPriority(minPriority);
    args.rval().setUndefined();
    return true;
}
