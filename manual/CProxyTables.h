#pragma once

#include <jsapi.h>
#include <cstdint>

// Script classes that stand for plain C structures (the physics objects)
// carry this flag and keep their CProxyRecord in reserved slot 0.
constexpr uint32_t JSB_C_PROXY_CLASS = JSCLASS_USERBIT2;
constexpr uint32_t jsbCProxyClassFlags() { return JSB_C_PROXY_CLASS | JSCLASS_HAS_RESERVED_SLOTS(1); }

// What a script object of a C structure holds: the structure's handle, the
// object itself, and whether the object owns the structure (flags 0) or only
// refers to one owned elsewhere (flags 1).
struct CProxyRecord {
    uint32_t flags;
    void* handle;
    JSObject* object;
};

void jsb_attach_c_proxy(JSObject* object, void* handle, uint32_t flags);
// The object's record, or null (also for objects of other classes).
CProxyRecord* jsb_c_proxy_from_object(JSObject* object);
void jsb_detach_c_proxy(JSObject* object);

// The table from a structure's handle to its script object, so that handing
// the same structure to scripts twice gives the same object. A handle may be
// registered several times: lookups and removals meet the newest first. The
// table does not keep the objects alive: the collector sweeps their cells in
// parts (WeakCells), and an object it found dead leaves the table as the
// table next meets it (a lookup of its handle, its finalizer), or at the
// host's first frame after the collection.
void jsb_register_c_handle(JSObject* object, void* handle);
JSObject* jsb_object_from_c_handle(void* handle);
void jsb_unregister_c_handle(void* handle);
// Removes the object's own registration of the handle, if it has one.
void jsb_unregister_c_handle_of(void* handle, JSObject* object);
// Whether a registered object owns the handle's structure (its record's
// flags are 0). The objects are only read: asking keeps no owner alive that
// the collection under way would find dead.
bool jsb_has_c_owner(void* handle);
// The handle's structure is gone (freed other than by its owner's
// finalizer): every object registered for it stands for nothing from now on
// (its record keeps a null handle) and the table forgets the handle, so that
// a structure made later at the same address is nobody's.
void jsb_forget_c_handle(void* handle);
size_t jsb_c_handle_count();

// Told of the handle of every owner that a collection found dead, before
// the handle reaches anything: before a lookup of the handle (or a question
// of jsb_settle_c_handle) answers, before the owner's finalizer (which asks),
// which may run slices later, with scripts run in between. The owner's structure is still there (its finalizer lets go of
// it); what the owner traced is dead and must not reach a script from now
// on. May run inside the collection: it neither allocates script things nor
// calls scripts. Afterwards the handle is forgotten as jsb_forget_c_handle
// does, but for the owner, whose record keeps it.
using COwnerDeath = void (*)(void* handle);
void jsb_on_c_owner_death(COwnerDeath hook);
// Tells the death of the handle's owner if a collection found it dead (for
// questions about the handle that do not go through the table).
void jsb_settle_c_handle(const void* handle);
// Tells every death found so far (the host's frame once a collection is
// over: a few objects of classes without a finalizer that asks).
void jsb_c_handles_settle();

// Called by the host when a context starts and ends.
void jsb_c_handles_attach(JSContext* cx, JS::HandleObject global);
void jsb_c_handles_detach(JSContext* cx);
