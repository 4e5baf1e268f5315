#pragma once

#include "ScriptContextStamp.h"

#include <jsapi.h>

// Keeps one script value alive while native code holds it (the user value of
// an asynchronous load): rooted from construction to destruction. A holder
// that outlives its script environment holds nothing any more: the restart
// released its root, and it never touches the old heap.
class RootedValueHolder {
public:
    RootedValueHolder(JSContext* cx, JS::HandleValue value);
    ~RootedValueHolder();
    RootedValueHolder(const RootedValueHolder&) = delete;
    RootedValueHolder& operator=(const RootedValueHolder&) = delete;

    bool isStale() const { return stamp_.isStale(); }
    // The value; only while not stale.
    JS::Value get() const { return value_.get(); }

private:
    ScriptContextStamp stamp_;
    JS::Heap<JS::Value> value_;
};
