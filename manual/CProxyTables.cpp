#include "CProxyTables.h"

#include <js/Object.h>
#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<void*, std::unique_ptr<JS::Heap<JSObject*>>> cHandleTable;

bool isCProxyClass(JSObject* object) { return (JS::GetClass(object)->flags & JSB_C_PROXY_CLASS) != 0; }

// Objects that moved are followed; dead ones leave the table.
void updateHandlesAfterCollection(JSTracer* tracer, void*) {
    for (auto it = cHandleTable.begin(); it != cHandleTable.end();) {
        if (JS_UpdateWeakPointerAfterGC(tracer, it->second.get())) {
            ++it;
        } else {
            it = cHandleTable.erase(it);
        }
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
    cHandleTable[handle] = std::make_unique<JS::Heap<JSObject*>>(object);
}

JSObject* jsb_object_from_c_handle(void* handle) {
    auto found = cHandleTable.find(handle);
    return found == cHandleTable.end() ? nullptr : found->second->get();
}

void jsb_unregister_c_handle(void* handle) { cHandleTable.erase(handle); }

size_t jsb_c_handle_count() { return cHandleTable.size(); }

void jsb_c_handles_attach(JSContext* cx) { JS_AddWeakPointerZonesCallback(cx, updateHandlesAfterCollection, nullptr); }

void jsb_c_handles_detach(JSContext* cx) {
    JS_RemoveWeakPointerZonesCallback(cx, updateHandlesAfterCollection);
    cHandleTable.clear();
}
