#pragma once

#include "ScriptContextStamp.h"

#include <jsapi.h>

// A script function with the object it is called on, both kept alive while
// the wrapper lives. Engine callbacks hold it through a shared pointer, so all
// copies of a callback share one wrapper. A wrapper that outlives its context
// (the script environment restarted) does nothing.
class JSFunctionWrapper {
public:
    JSFunctionWrapper(JSContext* cx, JSObject* thisObject, JS::Value function);
    ~JSFunctionWrapper();
    JSFunctionWrapper(const JSFunctionWrapper&) = delete;
    JSFunctionWrapper& operator=(const JSFunctionWrapper&) = delete;

    // Calls the function in the host's global; false when it threw or failed
    // (the exception stays pending for the caller) or the context is gone.
    bool callFunction(unsigned int argc, const JS::Value* argv, JS::MutableHandleValue result);

    JSContext* getContext() const { return context_; }
    bool isStale() const { return stamp_.isStale(); }

private:
    JSContext* context_;
    ScriptContextStamp stamp_;
    JS::Heap<JSObject*> thisObject_;
    JS::Heap<JS::Value> function_;
};
