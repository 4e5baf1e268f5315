/*
 * Keeps a script object either through its engine node or as a rooted pointer, a choice made in
 * set by whether the object's proxy record leads to a Node.
 */
#include "ScriptObjectHolder.h"

#include "ProxyTables.h"
#include "RootRegistry.h"
#include "2d/Node.h"

ScriptObjectHolder::~ScriptObjectHolder() { stamp_.release(object_); }

void ScriptObjectHolder::set(JSContext* cx, JSObject* object) {
    if (stamp_.isStale()) return;
    ProxyRecord* record = object ? jsb_find_proxy_by_object(object) : nullptr;
    if (auto* node = record ? dynamic_cast<cocos2d::Node*>(record->ref) : nullptr) {
        node_.set(node);
        return;
    }
    object_ = object;
    if (object) {
        addNamedObjectRoot(cx, &object_, label_);
        rooted_ = true;
    }
}

JSObject* ScriptObjectHolder::get() const {
    if (stamp_.isStale()) return nullptr;
    if (cocos2d::Node* node = node_.get()) {
        // The script object is looked up afresh each time, so a node without a proxy record reads
        // as null.
        ProxyRecord* record = jsb_find_proxy_by_native(node);
        return record ? record->object.get() : nullptr;
    }
    return object_.get();
}
