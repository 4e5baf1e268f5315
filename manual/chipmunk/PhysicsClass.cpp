/*
 * Carries the shared life of the script objects that stand for physics structures: building
 * prototypes, tying an object to a handle, checking `this`, tracing and finalizing. An object
 * starts in newPhysicsObject and is bound by adoptHandle; finalizePhysicsObject later undoes that
 * binding. An object's class is read from its JSClass, so type checks walk PhysicsClass parents
 * and not script prototypes. Record flags of 0 mark the owner, and release, tracing and memory
 * counting all turn on that value. A parent class must be registered before its children, because
 * registerPhysicsClass reads the prototype stored for the parent.
 */
#include "chipmunk/PhysicsClass.h"

#include "chipmunk/PhysicsMemory.h"

#include "RootRegistry.h"
#include "ScriptingCore.h"

#include <js/Object.h>
#include <type_traits>

JSB_CP_CLASSES(JSB_CP_DECLARE_CLASS)

namespace jsb::physics {

namespace {

// Every physics class has the physics class operations, and its JSClass is
// the first member of its PhysicsClass; other classes with a record do not.
static_assert(std::is_standard_layout<PhysicsClass>::value, "the JSClass leads its PhysicsClass");

// The address of physicsClassOps serves as the tag that makes the cast valid. An object of an
// unrelated class gives null, which isOfClass takes as an empty chain and so as no match.
const PhysicsClass* classOf(JSObject* object) {
    const JSClass* cls = JS::GetClass(object);
    return cls->cOps == &physicsClassOps ? reinterpret_cast<const PhysicsClass*>(cls) : nullptr;
}

// How many frees that call no script run now.
int quietFrees = 0;

// Compares table addresses from the object's own class upwards. A CircleShape object matches Shape
// on the second step (CircleShape, Shape), while a Space object checked against Shape goes Space,
// Base, null and fails.
bool isOfClass(JSObject* object, const PhysicsClass& cls) {
    for (const PhysicsClass* each = classOf(object); each; each = each->parent) {
        if (each == &cls) return true;
    }
    return false;
}

} // namespace

// The entries are positional: the finalizer is seventh and the tracer tenth. classOf relies on
// every physics JSClass pointing at this one object, so a class given its own copy would no longer
// be recognised.
const JSClassOps physicsClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, finalizePhysicsObject, nullptr, nullptr, tracePhysicsObject};

void finalizePhysicsObject(JS::GCContext*, JSObject* object) {
    CProxyRecord* record = jsb_c_proxy_from_object(object);
    if (!record) return;
    // An owner's death is told (its structure withdrawn) before its finalizer
    // lets go of the structure.
    jsb_settle_c_handle(record->handle);
    // Done before the release below, which may free the structure: a later structure at the same
    // address must not be looked up and found to have this dying object.
    jsb_unregister_c_handle_of(record->handle, object);
    const PhysicsClass* cls = classOf(object);
    // Classes without a release, such as Base and Arbiter, skip this step. A wrapper made by
    // physicsObjectValue has flags 1, so its release is told owned = false.
    if (cls && cls->release) cls->release(record->handle, record->flags == 0);
    // Balances countOwnedMemory in adoptHandle, under the same test of the flags.
    if (cls && record->flags == 0) uncountOwnedMemory(object, *cls);
    // Comes last because the steps above still read the handle and the flags from the record.
    jsb_detach_c_proxy(object);
}

// Only the owner traces: a wrapper that does not own its structure holds
// nothing through it.
void tracePhysicsObject(JSTracer* trc, JSObject* object) {
    CProxyRecord* record = jsb_c_proxy_from_object(object);
    // The record can be missing here: a collection may run after newPhysicsObject has made the
    // object and before adoptHandle gives it one.
    if (!record || record->flags != 0 || !record->handle) return;
    const PhysicsClass* cls = classOf(object);
    if (cls && cls->trace) cls->trace(trc, record->handle);
}

bool hasOwner(void* handle) { return jsb_has_c_owner(handle); }

void withdrawOwned(void* handle) {
    chipmunk62::withdraw(handle);
    // The cast to cpSpace rests on this test. A static body belongs to its space and has no owner
    // of its own to report its death, so its registration is dropped together with the space.
    if (chipmunk62::isKept(handle, chipmunk62::Family::Space))
        jsb_forget_c_handle(chipmunk62::cpSpaceGetStaticBody(static_cast<cpSpace*>(handle)));
}

void settleOwnerOf(const void* handle) {
    jsb_settle_c_handle(handle);
    // Looked up only after the handle is settled, since settling can withdraw the structure and
    // change the answer.
    const chipmunk62::LiveObject* object = chipmunk62::liveObject(handle);
    if (!object || object->kind != chipmunk62::Kind::Body) return;
    // A body's space may have gone before it: it is asked of only while the
    // adapter keeps it.
    cpSpace* space = chipmunk62::cpBodyGetSpace(static_cast<cpBody*>(const_cast<void*>(handle)));
    // The space must be known to be live before its static body is read. An ordinary body in the
    // space compares unequal here, so its answer depends on its own owner alone.
    if (space && chipmunk62::liveObject(space) && chipmunk62::cpSpaceGetStaticBody(space) == handle) {
        jsb_settle_c_handle(space);
    }
}

// Uses a count and not a flag, so a free started inside another stays quiet to the end: 0, 1, 2,
// 1, 0. While it is above 0, mayCallScripts refuses.
void freeQuietly(FreeStructure free, void* handle) {
    ++quietFrees;
    free(handle);
    --quietFrees;
}

JSObject* registerPhysicsClass(JSContext* cx, JS::HandleObject ns, const PhysicsClass& cls) {
    JS::RootedObject parent(cx, cls.parent ? cls.parent->prototype->get() : nullptr);
    JS::RootedObject prototype(cx, JS_InitClass(cx, ns, parent, &cls.jsClass, cls.constructor, 0, cls.properties,
                                                cls.functions, nullptr, nullptr));
    // On failure the prototype slot is left as it was and the exception is dropped, so the null
    // result is the only sign the caller gets.
    if (!prototype) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    // Both newPhysicsObject and the registration of child classes read this slot.
    cls.prototype->set(cx, prototype);
    return prototype;
}

// The result is always false, so a native can report and leave in a single return statement. The
// message goes through "%s", so a percent sign in it is not taken as a format.
bool fail(JSContext* cx, const WrapperSite& site, const char* message) {
    jsbReportError(cx, site.unit, site.line, site.name, "%s", message ? message : badArguments);
    return false;
}

// The class is checked before the record is fetched, because objects of other classes can carry
// records too. Liveness is asked again on every call: a handle accepted earlier may have been
// withdrawn since.
CProxyRecord* thisRecord(JSContext* cx, const JS::CallArgs& args, const PhysicsClass& cls, const WrapperSite& site) {
    JSObject* self = args.thisv().isObject() ? &args.thisv().toObject() : nullptr;
    CProxyRecord* record = self && isOfClass(self, cls) ? jsb_c_proxy_from_object(self) : nullptr;
    if (!record) {
        fail(cx, site, badThis);
        return nullptr;
    }
    if (!cls.accepts(record->handle)) {
        fail(cx, site, badArguments);
        return nullptr;
    }
    return record;
}

JSObject* thisObjectOf(JSContext* cx, const JS::CallArgs& args, const PhysicsClass& cls, const WrapperSite& site) {
    JSObject* self = args.thisv().isObject() ? &args.thisv().toObject() : nullptr;
    if (self && isOfClass(self, cls)) return self;
    fail(cx, site, badThis);
    return nullptr;
}

JSObject* newPhysicsObject(JSContext* cx, const PhysicsClass& cls) {
    JS::RootedObject prototype(cx, cls.prototype->get());
    JSObject* object = JS_NewObjectWithGivenProto(cx, &cls.jsClass, prototype);
    if (!object) JS_ClearPendingException(cx);
    return object;
}

// The record is attached first, then the handle is registered, which lets physicsObjectValue find
// this object again. Code that changes the ownership of an adopted object must keep the memory
// count in step, since the finalizer judges by the flags it finds then.
void adoptHandle(JSObject* object, void* handle, uint32_t flags) {
    jsb_attach_c_proxy(object, handle, flags);
    jsb_register_c_handle(object, handle);
    const PhysicsClass* cls = classOf(object);
    if (cls && flags == 0) countOwnedMemory(object, *cls);
}

JS::Value physicsObjectValue(JSContext* cx, void* handle, const PhysicsClass& cls) {
    // Tested before the lookup, so that an object whose structure is already withdrawn is not
    // handed back to a script.
    if (!handle || chipmunk62::isWithdrawn(handle)) return JS::NullValue();
    // Reusing the registered object gives scripts one identity per handle, so two getters that
    // return the same body compare equal.
    if (JSObject* existing = jsb_object_from_c_handle(handle)) return JS::ObjectValue(*existing);
    JSObject* object = newPhysicsObject(cx, cls);
    if (!object) return JS::NullValue();
    adoptHandle(object, handle, 1);
    return JS::ObjectValue(*object);
}

bool isLiveBody(void* handle) { return chipmunk62::isLive(handle, chipmunk62::Family::Body); }
bool isLiveShape(void* handle) { return chipmunk62::isLive(handle, chipmunk62::Family::Shape); }
bool isLiveConstraint(void* handle) { return chipmunk62::isLive(handle, chipmunk62::Family::Constraint); }
bool isLiveSpace(void* handle) { return chipmunk62::isLive(handle, chipmunk62::Family::Space); }
bool isLiveArbiter(void* handle) { return chipmunk62::isLive(handle, chipmunk62::Family::Arbiter); }
bool acceptsAny(void*) { return true; }

// The heap test covers frees made inside a collection; quietFrees covers the deferred ones, which
// run when the heap is no longer busy. Comparing with the host's current context turns away
// call-outs that still hold an earlier one.
bool mayCallScripts(JSContext* cx) {
    ScriptingCore* host = ScriptingCore::getInstance();
    return cx && cx == host->getContext() && host->getGlobal() && !JS::RuntimeHeapIsBusy() && quietFrees == 0;
}

// False has two meanings: the call was refused, with no exception raised by it, or the script
// failed, possibly with an exception pending. A caller that must tell them apart has to check for
// the exception.
bool callScript(JSContext* cx, JS::HandleValue thisValue, JS::HandleValue function, const JS::HandleValueArray& args,
                JS::MutableHandleValue result) {
    if (!mayCallScripts(cx)) return false;
    JS::RootedObject global(cx, ScriptingCore::getInstance()->getGlobal());
    JSAutoRealm realm(cx, global);
    // A `this` value that is not an object, such as a number, is passed as null.
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    return JS_CallFunctionValue(cx, thisObject, function, args, result);
}

} // namespace jsb::physics
