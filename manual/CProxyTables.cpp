#include "CProxyTables.h"

#include <js/Object.h>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Every registration of a handle, the newest last.
using Registrations = std::vector<std::unique_ptr<JS::Heap<JSObject*>>>;
std::unordered_map<void*, Registrations> cHandleTable;

bool isCProxyClass(JSObject* object) { return (JS::GetClass(object)->flags & JSB_C_PROXY_CLASS) != 0; }

COwnerDeath ownerDeath = nullptr;

// Whether the object owns the handle's structure. Also read of objects that
// a collection found dead: they are only read, never handed out.
bool ownsHandle(JSObject* object, void* handle) {
    const CProxyRecord* record = jsb_c_proxy_from_object(object);
    return record && record->flags == 0 && record->handle == handle;
}

// Objects that moved are followed; dead ones leave the table. The handle of
// an owner found dead is refused from here on, before its finalizer runs
// (scripts run between the slices of a collection): the owner's death is
// told, and every other object registered for the handle stands for nothing.
void updateHandlesAfterCollection(JSTracer* tracer, void*) {
    std::vector<void*> orphaned;
    for (auto it = cHandleTable.begin(); it != cHandleTable.end();) {
        void* handle = it->first;
        Registrations& entries = it->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [tracer, handle, &orphaned](auto& entry) {
                                         JSObject* object = entry->unbarrieredGet();
                                         if (JS_UpdateWeakPointerAfterGC(tracer, entry.get())) return false;
                                         if (ownsHandle(object, handle)) orphaned.push_back(handle);
                                         return true;
                                     }),
                      entries.end());
        it = entries.empty() ? cHandleTable.erase(it) : std::next(it);
    }
    for (void* handle : orphaned) {
        if (ownerDeath) ownerDeath(handle);
        jsb_forget_c_handle(handle);
    }
}

} // namespace

void jsb_attach_c_proxy(JSObject* object, void* handle, uint32_t flags) {
    if (!object || !isCProxyClass(object)) return;
    auto* record = new CProxyRecord{flags, handle, object};
    JS::SetReservedSlot(object, 0, JS::PrivateValue(record));
}

CProxyRecord* jsb_c_proxy_from_object(JSObject* object) {
    if (!object || !isCProxyClass(object)) return nullptr;
    const JS::Value& slot = JS::GetReservedSlot(object, 0);
    return slot.isUndefined() ? nullptr : static_cast<CProxyRecord*>(slot.toPrivate());
}

void jsb_detach_c_proxy(JSObject* object) {
    CProxyRecord* record = jsb_c_proxy_from_object(object);
    if (!record) return;
    JS::SetReservedSlot(object, 0, JS::UndefinedValue());
    delete record;
}

void jsb_register_c_handle(JSObject* object, void* handle) {
    cHandleTable[handle].push_back(std::make_unique<JS::Heap<JSObject*>>(object));
}

JSObject* jsb_object_from_c_handle(void* handle) {
    auto found = cHandleTable.find(handle);
    return found == cHandleTable.end() ? nullptr : found->second.back()->get();
}

void jsb_unregister_c_handle(void* handle) {
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return;
    found->second.pop_back();
    if (found->second.empty()) cHandleTable.erase(found);
}

void jsb_unregister_c_handle_of(void* handle, JSObject* object) {
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return;
    Registrations& entries = found->second;
    auto own = std::find_if(entries.rbegin(), entries.rend(), [object](auto& entry) { return entry->unbarrieredGet() == object; });
    if (own != entries.rend()) entries.erase(std::next(own).base());
    if (entries.empty()) cHandleTable.erase(found);
}

bool jsb_has_c_owner(void* handle) {
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [handle](auto& entry) { return ownsHandle(entry->unbarrieredGet(), handle); });
}

void jsb_forget_c_handle(void* handle) {
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return;
    // Also run by finalizers: the objects are only read, never handed out.
    for (auto& entry : found->second) {
        CProxyRecord* record = jsb_c_proxy_from_object(entry->unbarrieredGet());
        if (record && record->handle == handle) record->handle = nullptr;
    }
    cHandleTable.erase(found);
}

size_t jsb_c_handle_count() {
    size_t count = 0;
    for (const auto& entry : cHandleTable) count += entry.second.size();
    return count;
}

void jsb_on_c_owner_death(COwnerDeath hook) { ownerDeath = hook; }

void jsb_c_handles_attach(JSContext* cx) { JS_AddWeakPointerZonesCallback(cx, updateHandlesAfterCollection, nullptr); }

void jsb_c_handles_detach(JSContext* cx) {
    JS_RemoveWeakPointerZonesCallback(cx, updateHandlesAfterCollection);
    cHandleTable.clear();
}
