/*
 * Carries a widget event into script: the sender and event number become rooted values, then the
 * stored function is called in the global's realm. A stale wrapper does nothing.
 */
#include "JSStudioEventListenerWrapper.h"

#include "BindingResults.h"
#include "ScriptingCore.h"

void JSStudioEventListenerWrapper::forwardEvent(cocos2d::Ref* sender, int eventType) {
    if (isStale()) return;
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<2> arguments(cx);
    arguments[0].set(sender ? jsb::resultValue(cx, sender) : JS::NullValue());
    arguments[1].setInt32(eventType);
    JS::RootedValue function(cx, getCallbackFunc());
    if (function.isNullOrUndefined()) return;
    JS::RootedValue thisValue(cx, getCallbackThis());
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::RootedValue result(cx);
    // A call can fail with no exception pending, as when script is terminated; then there is
    // nothing to report.
    if (!JS_CallFunctionValue(cx, thisObject, function, arguments, &result) && JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
    }
}
