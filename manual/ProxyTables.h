#pragma once

#include "WeakCells.h"
#include "base/Ref.h"

#include <jsapi.h>
#include <type_traits>

// Script classes whose objects can stand for a native carry this flag and
// keep the pair's record in their last reserved slot, behind the slots they
// declare for their own use.
constexpr uint32_t JSB_PROXIED_CLASS = JSCLASS_USERBIT1;
constexpr uint32_t jsbProxiedClassFlags(uint32_t ownSlots) {
    return JSB_PROXIED_CLASS | JSCLASS_HAS_RESERVED_SLOTS(ownSlots + 1);
}

// Ties one native object to the one script object that stands for it. A
// pair is reachable from both sides: by the native pointer, and from the
// script object itself (so that objects the collector moves stay found).
struct ProxyRecord {
    void* native = nullptr;
    JS::Heap<JSObject*> object;
    // The native as an engine object, or null when it is not one; bindings
    // check the class of what scripts hand them through it.
    cocos2d::Ref* ref = nullptr;
    // The script's own retains of the native that no release of the
    // script's has balanced yet: a script's release takes one of them.
    unsigned scriptRetains = 0;
    // The object's cell among the tables' weak cells: an object that
    // nothing roots dies with its pair still here.
    WeakCells::Id cell = WeakCells::none;
};

// Adds the pair; adds no root. Returns the record (one record serves both
// directions of the pair).
ProxyRecord* jsb_add_proxy_pair(void* native, JSObject* object);
template <class T, class = std::enable_if_t<std::is_base_of<cocos2d::Ref, T>::value>>
ProxyRecord* jsb_add_proxy_pair(T* native, JSObject* object) {
    ProxyRecord* record = jsb_add_proxy_pair(static_cast<void*>(native), object);
    record->ref = native;
    return record;
}

ProxyRecord* jsb_find_proxy_by_object(JSObject* object);
ProxyRecord* jsb_find_proxy_by_native(void* native);
// Unties the pair of each record given (either may be null); removes no root.
void jsb_drop_proxy_pair(ProxyRecord* nativeRecord, ProxyRecord* objectRecord);
// Unroots a native's script object and unties the pair; nothing when none.
void jsb_unbind_native(JSContext* cx, void* native);

// The object's reserved slot, checked against the slots its class declares.
bool jsb_read_reserved_value(JSObject* object, uint32_t index, JS::MutableHandleValue out);
bool jsb_write_reserved_value(JSObject* object, uint32_t index, JS::HandleValue value);
// The same slot, for any object: one whose class lacks it keeps the value
// in a side table that holds it while the object lives. Undefined when unset.
bool jsb_write_slot_or_side(JSContext* cx, JSObject* object, uint32_t index, JS::HandleValue value);
bool jsb_read_slot_or_side(JSContext* cx, JSObject* object, uint32_t index, JS::MutableHandleValue out);

// The number of pairs (for tests and diagnostics).
size_t jsb_proxy_pair_count();

// Called by the host: starts and ends the tables' life with a context.
void jsb_proxy_tables_attach(JSContext* cx, JS::HandleObject global);
void jsb_proxy_tables_detach(JSContext* cx);
