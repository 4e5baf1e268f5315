#include "CProxyTables.h"

#include "WeakCells.h"

#include <js/Object.h>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// One registration of a handle: its object, held weakly, and whether the
// object owned the handle's structure when it registered (owners are told
// to the bindings when they die).
struct Registration {
    Registration(JSObject* object, void* of, bool owning) : cell(object), handle(of), owner(owning) {}
    JS::Heap<JSObject*> cell;
    void* handle;
    bool owner;
    WeakCells::Id id = WeakCells::none;
};

// Every registration of a handle, the newest last.
using Registrations = std::vector<std::unique_ptr<Registration>>;
std::unordered_map<void*, Registrations> cHandleTable;

// The registrations' objects, which the collector sweeps in parts, and the
// registration of each cell.
WeakCells handleCells;
std::vector<Registration*> registrationOfCell;

bool isCProxyClass(JSObject* object) { return (JS::GetClass(object)->flags & JSB_C_PROXY_CLASS) != 0; }

COwnerDeath ownerDeath = nullptr;

// Whether the object owns the handle's structure.
bool ownsHandle(JSObject* object, void* handle) {
    const CProxyRecord* record = jsb_c_proxy_from_object(object);
    return record && record->flags == 0 && record->handle == handle;
}

void forgetRegistrationCell(Registration& registration) {
    handleCells.remove(registration.id);
    registrationOfCell[registration.id] = nullptr;
}

// Takes the registration out of the table.
void eraseRegistration(Registration* registration) {
    auto found = cHandleTable.find(registration->handle);
    if (found == cHandleTable.end()) return;
    Registrations& entries = found->second;
    auto own = std::find_if(entries.begin(), entries.end(), [registration](auto& entry) { return entry.get() == registration; });
    if (own == entries.end()) return;
    forgetRegistrationCell(**own);
    entries.erase(own);
    if (entries.empty()) cHandleTable.erase(found);
}

// A registration whose object a collection found dead leaves the table. The
// handle of an owner found dead is refused from here on, before its
// finalizer runs (scripts run between the slices of a collection): the
// owner's death is told, and every other object registered for the handle
// stands for nothing.
void registrationDied(Registration* registration) {
    void* handle = registration->handle;
    const bool owner = registration->owner;
    eraseRegistration(registration);
    if (!owner) return;
    if (ownerDeath) ownerDeath(handle);
    jsb_forget_c_handle(handle);
}

// The registrations of the handle that a collection found dead, one at a
// time: telling an owner's death forgets the others.
void settleRegistrationsOf(void* handle) {
    if (!handleCells.mayHoldDeadCells()) return;
    for (;;) {
        auto found = cHandleTable.find(handle);
        if (found == cHandleTable.end()) return;
        auto dead = std::find_if(found->second.begin(), found->second.end(),
                                 [](auto& entry) { return !handleCells.isAlive(entry->id); });
        if (dead == found->second.end()) return;
        registrationDied(dead->get());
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
    Registrations& entries = cHandleTable[handle];
    entries.push_back(std::make_unique<Registration>(object, handle, ownsHandle(object, handle)));
    Registration& registration = *entries.back();
    registration.id = handleCells.add(&registration.cell, true);
    if (registration.id == WeakCells::none) return;
    if (registrationOfCell.size() <= registration.id) registrationOfCell.resize(registration.id + 1, nullptr);
    registrationOfCell[registration.id] = &registration;
}

JSObject* jsb_object_from_c_handle(void* handle) {
    settleRegistrationsOf(handle);
    auto found = cHandleTable.find(handle);
    return found == cHandleTable.end() ? nullptr : found->second.back()->cell.get();
}

void jsb_unregister_c_handle(void* handle) {
    settleRegistrationsOf(handle);
    auto found = cHandleTable.find(handle);
    if (found != cHandleTable.end()) eraseRegistration(found->second.back().get());
}

void jsb_unregister_c_handle_of(void* handle, JSObject* object) {
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return;
    Registrations& entries = found->second;
    auto own = std::find_if(entries.rbegin(), entries.rend(),
                            [object](auto& entry) { return entry->cell.unbarrieredGet() == object; });
    if (own != entries.rend()) eraseRegistration(own->get());
}

bool jsb_has_c_owner(void* handle) {
    settleRegistrationsOf(handle);
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [handle](auto& entry) { return ownsHandle(entry->cell.unbarrieredGet(), handle); });
}

void jsb_forget_c_handle(void* handle) {
    auto found = cHandleTable.find(handle);
    if (found == cHandleTable.end()) return;
    // Also run by finalizers: the objects are only read, never handed out;
    // those a collection found dead are left alone, as their finalizers
    // will find them.
    for (auto& entry : found->second) {
        if (!handleCells.isAlive(entry->id)) continue;
        CProxyRecord* record = jsb_c_proxy_from_object(entry->cell.unbarrieredGet());
        if (record && record->handle == handle) record->handle = nullptr;
    }
    for (auto& entry : found->second) forgetRegistrationCell(*entry);
    cHandleTable.erase(found);
}

void jsb_c_handles_settle() {
    for (WeakCells::Id id : handleCells.takeDeaths()) {
        if (Registration* registration = registrationOfCell[id]) registrationDied(registration);
    }
}

void jsb_settle_c_handle(const void* handle) { settleRegistrationsOf(const_cast<void*>(handle)); }

size_t jsb_c_handle_count() {
    jsb_c_handles_settle();
    size_t count = 0;
    for (const auto& entry : cHandleTable) count += entry.second.size();
    return count;
}

void jsb_on_c_owner_death(COwnerDeath hook) { ownerDeath = hook; }

void jsb_c_handles_attach(JSContext* cx, JS::HandleObject global) { handleCells.attach(cx, JS::GetObjectZone(global)); }

void jsb_c_handles_detach(JSContext* cx) {
    cHandleTable.clear();
    registrationOfCell.clear();
    handleCells.detach(cx);
}
