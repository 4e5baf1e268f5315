#include "ProxyTables.h"

#include "JSScheduleWrapper.h"
#include "RootRegistry.h"
#include "ScriptingCore.h"
#include "base/KeyedList.h"

#include <js/Array.h>
#include <js/Object.h>
#include <js/WeakMap.h>

namespace {

// Native pointer -> record. Every record is in this table while its pair
// lives. The records lie side by side with their places in a flat table, so
// that a lookup among hundreds of thousands of natives probes one array.
cocos2d::KeyedList<ProxyRecord*> nativeProxyTable;

// The records' objects, held weakly: the collector sweeps them in parts, and
// a record whose object it found dead stands for nothing from then on (the
// next lookup of its native removes it; a collection can run in the middle
// of a table operation).
WeakCells proxyCells;

// Objects of other classes (plain objects that a script constructor or a
// "ctor" method ties to a native) find their record through a weak map that
// only the host sees.
JS::PersistentRootedObject* foreignObjectRecords = nullptr;

// The values that objects without reserved slots of their own keep in place
// of them: object -> array of values, alive while the object lives.
JS::PersistentRootedObject* sideSlots = nullptr;

bool isProxiedClass(const JSClass* cls) { return (cls->flags & JSB_PROXIED_CLASS) != 0; }

uint32_t recordSlotOf(const JSClass* cls) { return JSCLASS_RESERVED_SLOTS(cls) - 1; }

uint32_t ownSlotCount(const JSClass* cls) {
    const uint32_t slots = JSCLASS_RESERVED_SLOTS(cls);
    return isProxiedClass(cls) ? slots - 1 : slots;
}

// Reads or writes the object's link to its record.
ProxyRecord* linkedRecord(JSObject* object) {
    const JSClass* cls = JS::GetClass(object);
    if (isProxiedClass(cls)) {
        const JS::Value& slot = JS::GetReservedSlot(object, recordSlotOf(cls));
        return slot.isUndefined() ? nullptr : static_cast<ProxyRecord*>(slot.toPrivate());
    }
    if (!foreignObjectRecords) return nullptr;
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    JS::RootedObject map(cx, foreignObjectRecords->get());
    JSAutoRealm realm(cx, map);
    JS::RootedObject key(cx, object);
    JS::RootedValue value(cx);
    if (!JS_WrapObject(cx, &key) || !JS::GetWeakMapEntry(cx, map, key, &value)) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    return value.isUndefined() ? nullptr : static_cast<ProxyRecord*>(value.toPrivate());
}

void link(JSObject* object, ProxyRecord* record) {
    const JS::Value value = record ? JS::PrivateValue(record) : JS::UndefinedValue();
    const JSClass* cls = JS::GetClass(object);
    if (isProxiedClass(cls)) {
        JS::SetReservedSlot(object, recordSlotOf(cls), value);
        return;
    }
    if (!foreignObjectRecords) return;
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    JS::RootedObject map(cx, foreignObjectRecords->get());
    JSAutoRealm realm(cx, map);
    JS::RootedObject key(cx, object);
    JS::RootedValue stored(cx, value);
    if (!JS_WrapObject(cx, &key) || !JS::SetWeakMapEntry(cx, map, key, stored)) JS_ClearPendingException(cx);
}

void destroyRecord(ProxyRecord* record) {
    // A root or a cell left at the record would outlive the memory it
    // points into.
    removeObjectRoot(ScriptingCore::getInstance()->getContext(), &record->object);
    proxyCells.remove(record->cell);
    delete record;
}

} // namespace

ProxyRecord* jsb_add_proxy_pair(void* native, JSObject* object) {
    auto* record = new ProxyRecord();
    record->native = native;
    record->object = object;
    if (object) record->cell = proxyCells.add(&record->object, false);
    if (ProxyRecord* const* existing = nativeProxyTable.find(native)) {
        // A native belongs to one pair: the newer tie replaces the older.
        ProxyRecord* old = *existing;
        if (proxyCells.isAlive(old->cell)) link(old->object, nullptr);
        destroyRecord(old);
    }
    nativeProxyTable.put(native, record);
    if (object) link(object, record);
    return record;
}

ProxyRecord* jsb_find_proxy_by_object(JSObject* object) {
    if (!object) return nullptr;
    ProxyRecord* record = linkedRecord(object);
    return record && record->object == object ? record : nullptr;
}

ProxyRecord* jsb_find_proxy_by_native(void* native) {
    ProxyRecord* const* found = nativeProxyTable.find(native);
    if (!found) return nullptr;
    ProxyRecord* record = *found;
    if (proxyCells.isAlive(record->cell)) return record;
    nativeProxyTable.remove(native); // its object died without a root
    destroyRecord(record);
    return nullptr;
}

void jsb_drop_proxy_pair(ProxyRecord* nativeRecord, ProxyRecord* objectRecord) {
    for (ProxyRecord* record : {nativeRecord, objectRecord}) {
        if (!record) continue;
        ProxyRecord* const* found = nativeProxyTable.find(record->native);
        if (!found || *found != record) continue;
        nativeProxyTable.remove(record->native);
        if (proxyCells.isAlive(record->cell) && linkedRecord(record->object) == record) link(record->object, nullptr);
        destroyRecord(record);
    }
}

void jsb_unbind_native(JSContext* cx, void* native) {
    ProxyRecord* record = jsb_find_proxy_by_native(native);
    if (!record) return;
    removeObjectRoot(cx, &record->object);
    jsb_drop_proxy_pair(record, nullptr);
}

void ScriptingCore::unbindNativeObject(cocos2d::Ref* object) {
    ProxyRecord* record = jsb_find_proxy_by_native(object);
    if (!record) return;
    if (record->object && getContext()) { // what was scheduled for the object goes with its native
        JS::RootedObject target(getContext(), record->object);
        JSScheduleWrapper::dropAllSchedules(target);
    }
    jsb_unbind_native(getContext(), object);
}

void ScriptingCore::unrootAllProxies(JSContext* cx) {
    while (!nativeProxyTable.empty()) {
        ProxyRecord* record = nativeProxyTable.entries().back().item;
        removeObjectRoot(cx, &record->object);
        jsb_drop_proxy_pair(record, nullptr);
    }
}

bool ScriptingCore::setReservedValue(uint32_t index, JSObject* object, JS::HandleValue value) {
    JS::SetReservedSlot(object, index, value);
    return true;
}

bool jsb_read_reserved_value(JSObject* object, uint32_t index, JS::MutableHandleValue out) {
    if (index >= ownSlotCount(JS::GetClass(object))) return false;
    out.set(JS::GetReservedSlot(object, index));
    return true;
}

bool jsb_write_reserved_value(JSObject* object, uint32_t index, JS::HandleValue value) {
    if (index >= ownSlotCount(JS::GetClass(object))) return false;
    JS::SetReservedSlot(object, index, value);
    return true;
}

namespace {

// The object's array of side values, made when `create` is set; null when none.
JSObject* sideValuesOf(JSContext* cx, JS::HandleObject map, JS::HandleObject key, bool create) {
    JS::RootedValue entry(cx);
    if (!JS::GetWeakMapEntry(cx, map, key, &entry)) return nullptr;
    if (entry.isObject()) return &entry.toObject();
    if (!create) return nullptr;
    JS::RootedObject values(cx, JS::NewArrayObject(cx, 0));
    entry.setObjectOrNull(values);
    if (!values || !JS::SetWeakMapEntry(cx, map, key, entry)) return nullptr;
    return values;
}

bool sideValue(JSContext* cx, JSObject* object, uint32_t index, JS::MutableHandleValue value, bool writing) {
    if (!sideSlots) return false;
    JS::RootedObject map(cx, sideSlots->get());
    JSAutoRealm realm(cx, map);
    JS::RootedObject key(cx, object);
    bool ok = JS_WrapObject(cx, &key) && (!writing || JS_WrapValue(cx, value));
    JS::RootedObject values(cx, ok ? sideValuesOf(cx, map, key, writing) : nullptr);
    if (values) ok = writing ? JS_SetElement(cx, values, index, value) : JS_GetElement(cx, values, index, value);
    if (!values || !ok) {
        JS_ClearPendingException(cx);
        return false;
    }
    return true;
}

} // namespace

bool jsb_write_slot_or_side(JSContext* cx, JSObject* object, uint32_t index, JS::HandleValue value) {
    if (jsb_write_reserved_value(object, index, value)) return true;
    JS::RootedValue stored(cx, value);
    return sideValue(cx, object, index, &stored, true);
}

bool jsb_read_slot_or_side(JSContext* cx, JSObject* object, uint32_t index, JS::MutableHandleValue out) {
    out.setUndefined();
    if (jsb_read_reserved_value(object, index, out)) return true;
    if (!sideValue(cx, object, index, out, false)) return false;
    return JS_WrapValue(cx, out);
}

size_t jsb_proxy_pair_count() {
    size_t live = 0;
    for (const auto& entry : nativeProxyTable.entries()) live += proxyCells.isAlive(entry.item->cell) ? 1 : 0;
    return live;
}

void jsb_proxy_tables_attach(JSContext* cx, JS::HandleObject global) {
    JSAutoRealm realm(cx, global);
    foreignObjectRecords = new JS::PersistentRootedObject(cx, JS::NewWeakMapObject(cx));
    sideSlots = new JS::PersistentRootedObject(cx, JS::NewWeakMapObject(cx));
    proxyCells.attach(cx, JS::GetObjectZone(global));
}

void jsb_proxy_tables_detach(JSContext* cx) {
    ScriptingCore::unrootAllProxies(cx);
    proxyCells.detach(cx);
    delete foreignObjectRecords;
    foreignObjectRecords = nullptr;
    delete sideSlots;
    sideSlots = nullptr;
}
