// The script-made input listeners and the touch delegates. The listeners'
// create functions install callbacks that hand each event to the script
// host, which calls the handler methods of the listener's script object;
// a touch delegate forwards touches to the methods of any script object.
#include "EventListenerNatives.h"

#include "BindingReport.h"
#include "JSTouchDelegate.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "StableHashIndex.h"

#include "events/EventListenerFocus.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"

#include <js/Conversions.h>
#include <cmath>
#include <vector>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\EventListenerNatives.cpp";

using namespace cocos2d;

ScriptingCore* host() { return ScriptingCore::getInstance(); }

// Whether what onTouchBegan answered claims the touch: true, a number that
// is neither 0 nor NaN, any string, object or symbol.
bool claimsTouch(const JS::Value& answer) {
    // A handler that returns nothing leaves undefined, which passes all three tests and ends as
    // false, so the touch is not claimed; null ends the same way.
    if (answer.isBoolean()) return answer.toBoolean();
    if (answer.isNumber()) return answer.toNumber() != 0 && !std::isnan(answer.toNumber());
    return answer.isString() || answer.isObject() || answer.isSymbol();
}

// The callbacks are stored in the listener and capture it as a plain pointer; a counted reference
// held there would be a cycle that keeps the listener alive. Codes 0 to 3 stand for began, moved,
// ended and cancelled.
void installTouchCallbacks(EventListenerTouchOneByOne* listener) {
    listener->onTouchBegan = [listener](Touch* touch, Event* event) {
        // Rooted because the dispatch can run script, and a collection during it must not lose the
        // answer.
        JS::RootedValue answer(host()->getContext());
        // The answer is looked at only when the dispatch returns true; otherwise the touch is
        // unclaimed whatever the value holds.
        return host()->dispatchTouchToListener(listener, 0, touch, event, &answer) && claimsTouch(answer);
    };
    listener->onTouchMoved = [listener](Touch* t, Event* e) { host()->dispatchTouchToListener(listener, 1, t, e); };
    listener->onTouchEnded = [listener](Touch* t, Event* e) { host()->dispatchTouchToListener(listener, 2, t, e); };
    listener->onTouchCancelled = [listener](Touch* t, Event* e) {
        host()->dispatchTouchToListener(listener, 3, t, e);
    };
}

void installTouchCallbacks(EventListenerTouchAllAtOnce* listener) {
    // Builds one callback per code. The inner lambda copies the listener pointer and the code,
    // since this factory is a local that is gone once the function returns.
    auto handler = [listener](int code) {
        return [listener, code](const std::vector<Touch*>& touches, Event* event) {
            host()->dispatchTouchesToListener(listener, code, touches, event);
        };
    };
    listener->onTouchesBegan = handler(0);
    listener->onTouchesMoved = handler(1);
    listener->onTouchesEnded = handler(2);
    listener->onTouchesCancelled = handler(3);
}

void installMouseCallbacks(EventListenerMouse* listener) {
    // Mouse codes run from 1 to 4, unlike the touch codes, which start at 0.
    auto handler = [listener](int code) {
        return [listener, code](EventMouse* event) { host()->dispatchMouseToListener(listener, code, event); };
    };
    listener->onMouseDown = handler(1);
    listener->onMouseUp = handler(2);
    listener->onMouseMove = handler(3);
    listener->onMouseScroll = handler(4);
}

void installKeyCallbacks(EventListenerKeyboard* listener) {
    // Press and release share one dispatch and differ only in the flag; the key code travels as a
    // plain int.
    auto handler = [listener](bool pressed) {
        return [listener, pressed](EventKeyboard::KeyCode code, Event* event) {
            host()->dispatchKeyToListener(listener, static_cast<int>(code), pressed, event);
        };
    };
    listener->onKeyPressed = handler(true);
    listener->onKeyReleased = handler(false);
}

void installFocusCallbacks(EventListenerFocus* listener) {
    listener->onFocusChanged = [listener](ui::Widget* losing, ui::Widget* getting) {
        host()->dispatchFocusToListener(listener, losing, getting);
    };
}

// Raises the script error itself, so a native can return false straight after it.
bool countIs(JSContext* cx, const JS::CallArgs& args, unsigned expected) {
    if (args.length() == expected) return true;
    jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", args.length(), expected);
    return false;
}

// The installer is a template argument, so its parameter type picks the right overload where two
// share a name, as the touch installers do.
template <class Listener, void (*Install)(Listener*)>
bool createListener(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countIs(cx, args, 0)) return false;
    Listener* listener = Listener::create();
    // Installed before the script value is made, so script never holds a listener without its
    // callbacks.
    Install(listener);
    args.rval().set(nativeToScriptValue(cx, listener));
    return true;
}

// Every delegate made, by the stable hash of the object it forwards to; one
// object may have several.
StableHashIndex<JSTouchDelegate>& touchDelegates() {
    // Built on first use and then shared by the register, unregister and detach-all functions.
    static StableHashIndex<JSTouchDelegate> delegates;
    return delegates;
}

// A target must be an object.
bool targetOf(JSContext* cx, JS::HandleValue value, const char* function, JS::MutableHandleObject out) {
    // On failure the out handle is left as it was and false goes back to the native.
    if (value.isObject()) {
        out.set(&value.toObject());
        return true;
    }
    JSB_REPORT(cx, function, "Error processing arguments");
    return false;
}

// Follows script number conversion: 2.9 becomes 2 and 4294967297 wraps to 1. An object's own
// conversion code may run and throw, in which case this returns false with that exception pending.
bool priorityOf(JSContext* cx, JS::HandleValue value, int32_t* out) { return JS::ToInt32(cx, value, out); }

// A new delegate for the target, its listener registered by the caller.
template <class Register>
void addDelegate(JS::HandleObject target, Register registerListener) {
    // The delegate is filed under the hash of the same object it holds as target; unregistering
    // needs both to agree, as it looks up by the hash and then compares the target.
    auto* delegate = new JSTouchDelegate();
    registerListener(delegate);
    delegate->holdTarget(target);
    touchDelegates().add(jsb::stableHashOf(target), delegate);
}

} // namespace

bool js_EventListenerTouchOneByOne_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createListener<EventListenerTouchOneByOne, installTouchCallbacks>(cx, argc, vp);
}

bool js_EventListenerTouchAllAtOnce_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createListener<EventListenerTouchAllAtOnce, installTouchCallbacks>(cx, argc, vp);
}

bool js_EventListenerMouse_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createListener<EventListenerMouse, installMouseCallbacks>(cx, argc, vp);
}

bool js_EventListenerKeyboard_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createListener<EventListenerKeyboard, installKeyCallbacks>(cx, argc, vp);
}

bool js_EventListenerFocus_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    return createListener<EventListenerFocus, installFocusCallbacks>(cx, argc, vp);
}

bool js_cocos2dx_JSTouchDelegate_registerStandardDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Only reached with a count other than 1 or 2, so countIs fails here: three arguments raise
    // "wrong number of arguments: 3, was expecting 2".
    if (argc != 1 && argc != 2) return countIs(cx, args, 2);
    JS::RootedObject target(cx);
    if (!targetOf(cx, args[0], "js_cocos2dx_JSTouchDelegate_registerStandardDelegate", &target)) return false;
    int32_t priority = 1;
    // With one argument the conversion is skipped and the priority stays 1.
    if (argc == 2 && !priorityOf(cx, args[1], &priority)) return false;
    addDelegate(target, [priority](JSTouchDelegate* delegate) { delegate->registerAllAtOnce(priority); });
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_JSTouchDelegate_registerTargetedDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countIs(cx, args, 3)) return false;
    JS::RootedObject target(cx);
    // Checked before the priority although it comes last, so a bad target is refused before any
    // conversion code of the priority argument can run.
    if (!targetOf(cx, args[2], "js_cocos2dx_JSTouchDelegate_registerTargetedDelegate", &target)) return false;
    int32_t priority = 0;
    if (!priorityOf(cx, args[0], &priority)) return false;
    // This conversion cannot fail: undefined, null and 0 give false, and any object gives true.
    const bool swallows = JS::ToBoolean(args[1]);
    addDelegate(target,
                [priority, swallows](JSTouchDelegate* delegate) { delegate->registerOneByOne(priority, swallows); });
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_JSTouchDelegate_unregisterTouchDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countIs(cx, args, 1)) return false;
    JS::RootedObject target(cx);
    if (!targetOf(cx, args[0], "js_cocos2dx_JSTouchDelegate_unregisterTouchDelegate", &target)) return false;
    // Equal hashes alone do not prove the same object, so the predicate compares identity and
    // delegates of another object stay. An object without delegates gives an empty list, and the
    // call still succeeds.
    const std::vector<JSTouchDelegate*> leaving = touchDelegates().takeAll(
        target, [&](const JSTouchDelegate& delegate) { return delegate.getTarget() == target.get(); });
    for (JSTouchDelegate* delegate : leaving) delegate->detach();
    args.rval().setUndefined();
    return true;
}

void detachAllTouchDelegates() {
    // Applies the same detach as unregistering, but with no target to compare.
    for (JSTouchDelegate* delegate : touchDelegates().takeEverything()) delegate->detach();
}
