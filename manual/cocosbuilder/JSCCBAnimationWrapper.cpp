/*
 * Runs the held script function when an animation completes, working on rooted copies of the
 * function and its this value, so replacing the holder meanwhile does not disturb the call.
 */
#include "JSCCBAnimationWrapper.h"

#include "ScriptingCore.h"

#include "base/RefPtr.h"

void JSCCBAnimationWrapper::onAnimationCompleted() {
    if (isStale()) return;
    // The function may replace this holder on its manager.
    cocos2d::RefPtr<JSCCBAnimationWrapper> self(this);
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue function(cx, getCallbackFunc());
    JS::RootedValue thisValue(cx, getCallbackThis());
    if (function.isNullOrUndefined() || thisValue.isNullOrUndefined()) return;
    // A this value such as 5 passes the test above but is no object, so the function is called
    // with a null this object.
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::RootedValue result(cx);
    if (!JS_CallFunctionValue(cx, thisObject, function, JS::HandleValueArray::empty(), &result) &&
        JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
    }
}
