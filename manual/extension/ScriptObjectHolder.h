#pragma once

#include "2d/NodeLink.h"
#include "ScriptContextStamp.h"

#include <jsapi.h>

// A script object held by a native bridge. The script object of an engine
// node is held weakly, through the node: it reads null once the node is gone,
// and the node can hold a bridge to itself without keeping itself alive. Any
// other object is rooted under the label while the holder lives. After a
// restart of the script environment the holder reads null and lets go
// without touching the old heap.
class ScriptObjectHolder {
public:
    explicit ScriptObjectHolder(const char* label) : label_(label) {}
    ~ScriptObjectHolder();
    ScriptObjectHolder(const ScriptObjectHolder&) = delete;
    ScriptObjectHolder& operator=(const ScriptObjectHolder&) = delete;

    void set(JSContext* cx, JSObject* object);
    // The object, or null when it is gone or belongs to an earlier context.
    JSObject* get() const;
    bool rooted() const { return rooted_; }

private:
    const char* label_;
    JS::Heap<JSObject*> object_;
    cocos2d::NodeLink node_;
    ScriptContextStamp stamp_;
    bool rooted_ = false;
};
