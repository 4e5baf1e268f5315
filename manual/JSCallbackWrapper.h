#pragma once

#include "ScriptContextStamp.h"
#include "base/Ref.h"

#include <jsapi.h>

// A script function, the this value to call it with and one more value for
// the caller, kept by native code that calls the function later. The
// function and the this value are rooted from the moment they are set until
// the wrapper dies.
class JSCallbackWrapper : public cocos2d::Ref {
public:
    JSCallbackWrapper() = default;
    ~JSCallbackWrapper() override;

    void setCallbackFunc(JS::HandleValue function);
    void setCallbackThis(JS::HandleValue thisValue);
    void setExtraData(JS::HandleValue data);
    // Undefined for a wrapper whose context is gone.
    JS::Value getCallbackFunc() const;
    JS::Value getCallbackThis() const;
    JS::Value getExtraData() const;

protected:
    bool isStale() const { return stamp_.isStale(); }
    // Lets go of a cell that a subclass rooted in the wrapper's context.
    void releaseCell(JS::Heap<JSObject*>& cell) const { stamp_.release(cell); }

private:
    JS::Value readCell(const JS::Heap<JS::Value>& cell) const;
    void storeRooted(JS::Heap<JS::Value>& cell, JS::HandleValue value, const char* label);

    JS::Heap<JS::Value> callbackFunction_;
    JS::Heap<JS::Value> callbackThis_;
    JS::Heap<JS::Value> extraData_;
    ScriptContextStamp stamp_;
};
