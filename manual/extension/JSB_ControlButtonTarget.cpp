/*
 * Forwards a control's events to script functions, with one bridge for each combination of
 * control, target, function and event mask. setScript holds the target, roots the function and
 * files the bridge in a shared registry, where find later spots a registration that already
 * exists. onEvent makes the script call when the control fires. The registry is given plain
 * pointers, so a bridge has to leave it before it dies. Hash keys only narrow the search there;
 * the objects themselves decide.
 */
#include "JSB_ControlButtonTarget.h"

#include "ProxyTables.h"
#include "RootRegistry.h"
#include "StableHashIndex.h"
#include "base/Log.h"
#include "base/RefPtr.h"

#include <cstdint>

using cocos2d::extension::Control;

namespace {

// The process-wide registrations by their control and the stable hash of
// their target; script objects are compared as they are, never by a stored
// address. It exists before any script and is never torn down, so a control
// freed late at exit still finds it.
StableHashIndex<JSB_ControlButtonTarget>& controlTargetRegistry() {
    static auto* registry = new StableHashIndex<JSB_ControlButtonTarget>();
    return *registry;
}

constexpr int everyControlEvent = 0x1FF;

// The control's address mixed into the target's hash (Fibonacci hashing, so
// that controls side by side in memory spread over the table).
uint32_t registrationKey(const Control* control, uint32_t targetHash) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(control));
    // Only the upper half of the product is used: addresses 0x10 and 0x20 give 0xE3779B97 and
    // 0xC6EF372F before the target's hash is mixed in.
    return targetHash ^ static_cast<uint32_t>((address * 0x9E3779B97F4A7C15ull) >> 32);
}

} // namespace

JSB_ControlButtonTarget::JSB_ControlButtonTarget(Control* control, Control::EventType events) : events_(events) {
    control_.set(control);
}

JSB_ControlButtonTarget::~JSB_ControlButtonTarget() {
    unregister();
    // The link reads null once the control is gone, and then there is nothing to detach from.
    // While the control lives, its entries for this bridge have to go, or it would fire into a
    // dead object.
    if (auto* control = static_cast<Control*>(control_.get())) {
        control->removeTargetWithActionForControlEvents(this, nullptr, static_cast<Control::EventType>(everyControlEvent));
    }
    stamp_.release(function_);
}

void JSB_ControlButtonTarget::setScript(JSContext* cx, JSObject* target, JSObject* function) {
    if (stamp_.isStale()) return;
    target_.set(cx, target);
    function_ = function;
    addNamedObjectRoot(cx, &function_, "JSB_ControlButtonTarget, func");
    // Has to run before key_ changes, because the removal uses the key the bridge was added under.
    unregister();
    key_ = registrationKey(static_cast<const Control*>(control_.get()), jsb::stableHashOf(target));
    controlTargetRegistry().add(key_, this);
    registered_ = true;
}

void JSB_ControlButtonTarget::unregister() {
    if (!registered_) return;
    registered_ = false;
    controlTargetRegistry().remove(key_, this);
}

JSB_ControlButtonTarget* JSB_ControlButtonTarget::find(const Control* control, JSObject* target, JSObject* function,
                                                       Control::EventType events) {
    uint32_t targetHash = 0;
    if (!jsb::findStableHash(target, &targetHash)) return nullptr;
    const uint32_t key = registrationKey(control, targetHash);
    return controlTargetRegistry().findUnder(key, [&](const JSB_ControlButtonTarget& entry) {
        // Different registrations can share a key, so every part is compared. The events must be
        // equal, not just overlap: a search with mask 3 does not find a bridge made with mask 1.
        return entry.control_.get() == control && entry.events_ == events && !entry.stamp_.isStale() &&
               entry.function_.get() == function && entry.target_.get() == target;
    });
}

void JSB_ControlButtonTarget::onEvent(cocos2d::Ref* sender, Control::EventType event) {
    // The script function may make the control drop this bridge, so it is kept alive until the
    // call is over.
    cocos2d::RefPtr<JSB_ControlButtonTarget> hold(this);
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    if (!cx || stamp_.isStale() || !function_) return;
    ProxyRecord* record = jsb_find_proxy_by_native(sender);
    if (!record || !record->object) {
        cocos2d::log("Failed to get proxy for control button");
        return;
    }
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<2> arguments(cx);
    arguments[0].setObject(*record->object);
    arguments[1].setInt32(static_cast<int>(event));
    JSObject* target = target_.get();
    JS::RootedValue thisValue(cx, target ? JS::ObjectValue(*target) : JS::NullValue());
    JS::RootedValue function(cx, JS::ObjectValue(*function_));
    JS::RootedValue result(cx);
    host->callFunctionValue(thisValue, function, arguments, &result);
    if (JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
}
