#include "JSFunctionWrapper.h"

#include "RootRegistry.h"
#include "ScriptingCore.h"

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JSObject* thisObject, JS::Value function)
    : context_(cx),
      generation_(ScriptingCore::getInstance()->getContextGeneration()),
      thisObject_(thisObject),
      function_(function) {
    addNamedValueRoot(cx, &function_, "JSFunctionWrapper");
    addNamedObjectRoot(cx, &thisObject_, "JSFunctionWrapper");
}

JSFunctionWrapper::~JSFunctionWrapper() {
    if (isStale()) {
        forgetHeapCell(function_);
        forgetHeapCell(thisObject_);
        return;
    }
    removeValueRoot(context_, &function_);
    removeObjectRoot(context_, &thisObject_);
}

bool JSFunctionWrapper::isStale() const {
    ScriptingCore* host = ScriptingCore::getInstance();
    return host->getContext() != context_ || host->getContextGeneration() != generation_;
}

bool JSFunctionWrapper::callFunction(unsigned int argc, const JS::Value* argv, JS::MutableHandleValue result) {
    if (isStale()) return false;
    JS::RootedObject global(context_, ScriptingCore::getInstance()->getGlobal());
    JSAutoRealm realm(context_, global);
    JS::RootedObject thisObject(context_, thisObject_);
    JS::RootedValue function(context_, function_);
    JS::RootedValueVector arguments(context_);
    if (!arguments.append(argv, argc)) return false;
    return JS_CallFunctionValue(context_, thisObject, function, arguments, result);
}
