/*
 * Lets native code hold and call a script function. The constructor roots the function and its
 * this object, callFunction copies both into stack roots for the call, and the destructor releases
 * them through the context stamp.
 */
#include "JSFunctionWrapper.h"

#include "RootRegistry.h"
#include "ScriptingCore.h"

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JSObject* thisObject, JS::Value function)
    : context_(cx), thisObject_(thisObject), function_(function) {
    addNamedValueRoot(cx, &function_, "JSFunctionWrapper");
    addNamedObjectRoot(cx, &thisObject_, "JSFunctionWrapper");
}

JSFunctionWrapper::~JSFunctionWrapper() {
    stamp_.release(function_);
    stamp_.release(thisObject_);
}

bool JSFunctionWrapper::callFunction(unsigned int argc, const JS::Value* argv, JS::MutableHandleValue result) {
    // This comes first because context_ must not be used once its context has ended.
    if (isStale()) return false;
    JS::RootedObject global(context_, ScriptingCore::getInstance()->getGlobal());
    JSAutoRealm realm(context_, global);
    JS::RootedObject thisObject(context_, thisObject_);
    JS::RootedValue function(context_, function_);
    JS::RootedValueVector arguments(context_);
    if (!arguments.append(argv, argc)) return false;
    return JS_CallFunctionValue(context_, thisObject, function, arguments, result);
}
