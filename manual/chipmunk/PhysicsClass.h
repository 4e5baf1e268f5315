#pragma once

// The frame of the "cp" classes: every physics class is one PhysicsClass
// (its script class, its parent, which handles its objects may stand for,
// what its finalizer releases and what an owning object traces), its objects
// carry a CProxyRecord, and every failure is reported in two log lines
// before it is raised.

#include "BindingArguments.h"
#include "BindingClass.h"
#include "CProxyTables.h"
#include "DeferredFrees.h"
#include "physics/Chipmunk62.h"

#include <jsapi.h>
#include <js/GCAPI.h>

namespace jsb::physics {

constexpr char autoClassesUnit[] = "..\\manual\\chipmunk\\js_bindings_chipmunk_auto_classes.cpp";
constexpr char manualUnit[] = "..\\manual\\chipmunk\\js_bindings_chipmunk_manual.cpp";
constexpr char functionsUnit[] = "..\\manual\\chipmunk\\js_bindings_chipmunk_functions.cpp";

// Reserved slots: the record, then up to two objects that the object keeps
// alive (a shape's body, a constraint's two bodies).
constexpr uint32_t keptSlotA = 1;
constexpr uint32_t keptSlotB = 2;
constexpr uint32_t physicsClassFlags =
    JSB_C_PROXY_CLASS | JSCLASS_HAS_RESERVED_SLOTS(3) | JSCLASS_FOREGROUND_FINALIZE;

struct PhysicsClass {
    JSClass jsClass;
    const PhysicsClass* parent;
    // Whether an object of the class may stand for this handle now.
    bool (*accepts)(void* handle);
    // What the finalizer does with the handle; owned when the flags are 0.
    void (*release)(void* handle, bool owned);
    // What an object that owns the handle holds through it (the values the
    // bindings keep for the structure); null when nothing.
    void (*trace)(JSTracer* trc, void* handle);
    JSNative constructor;
    const JSFunctionSpec* functions;
    const JSPropertySpec* properties;
    PrototypeSlot* prototype;
};

// The collector's hooks of every physics class.
void finalizePhysicsObject(JS::GCContext* gcx, JSObject* object);
void tracePhysicsObject(JSTracer* trc, JSObject* object);
extern const JSClassOps physicsClassOps;

// Whether a script object owns the structure: the values kept for it are
// then traced by that object rather than rooted.
bool hasOwner(void* handle);

// Told of the handle of every owner that a collection finds dead, before its
// finalizer (jsb_on_c_owner_death): the structure is withdrawn (with a
// space, its static body), so that no call names it and no call-out of it
// calls a script until its finalizer lets go of what the owner traced.
void withdrawOwned(void* handle);
// The adapter's liveness probe: a handle whose owner (or, for a space's
// static body, whose space's owner) a collection found dead is withdrawn
// before the adapter answers for it.
void settleOwnerOf(const void* handle);

// Frees a structure whose owner let go of it. A finalizer's free (inside a
// collection) waits for a later frame (deferredfrees), so that the slice
// that finalizes a level is not as long as its frees; the call-outs of such
// a free call no script, as inside the collection. Other frees run now.
using FreeStructure = void (*)(void* handle);
void freeQuietly(FreeStructure free, void* handle);
template <class T, auto Dispose>
void disposeOf(void* handle) {
    Dispose(static_cast<T*>(handle));
}
template <FreeStructure Free>
void freeStructure(void* handle) {
    if (!JS::RuntimeHeapIsBusy()) {
        Free(handle);
        return;
    }
    deferredfrees::put([](void* held) { freeQuietly(Free, held); }, handle);
}

// Makes the class on the namespace object under its parent's prototype.
JSObject* registerPhysicsClass(JSContext* cx, JS::HandleObject ns, const PhysicsClass& cls);

// The two log lines, then the message raised unless one is pending.
bool fail(JSContext* cx, const WrapperSite& site, const char* message);
constexpr char badCount[] = "Invalid number of arguments";
constexpr char badArguments[] = "Error processing arguments";
constexpr char badThis[] = "Invalid jsthis object";

// The record of `this` when it is an object of the class (or a subclass)
// whose handle the class accepts; otherwise reported ("Invalid jsthis
// object" for no record or another class, "Error processing arguments" for
// a handle that is no longer live) and null.
CProxyRecord* thisRecord(JSContext* cx, const JS::CallArgs& args, const PhysicsClass& cls, const WrapperSite& site);

// `this` when it is an object of the class (or a subclass), record or not;
// otherwise reported as "Invalid jsthis object" and null.
JSObject* thisObjectOf(JSContext* cx, const JS::CallArgs& args, const PhysicsClass& cls, const WrapperSite& site);

// A new object of the class with its prototype, no record yet; null (and no
// exception) when it cannot be made.
JSObject* newPhysicsObject(JSContext* cx, const PhysicsClass& cls);
// Gives the object a record for the handle and registers it; an owning
// record (flags 0) counts the structure's memory with the collector
// (PhysicsMemory) until the object lets go of it.
void adoptHandle(JSObject* object, void* handle, uint32_t flags);
// The handle's registered object, else a new wrapper of the class (flags 1);
// null for a null handle or a withdrawn structure.
JS::Value physicsObjectValue(JSContext* cx, void* handle, const PhysicsClass& cls);

// Argument check of the physics objects a call takes.
bool isLiveBody(void* handle);
bool isLiveShape(void* handle);
bool isLiveConstraint(void* handle);
bool isLiveSpace(void* handle);
bool isLiveArbiter(void* handle);
bool acceptsAny(void* handle);

// Converts a physics-object argument whose handle the check accepts; an
// object of the kind that is no longer live, or of another kind, fails.
template <class T>
bool objectArgument(JSContext* cx, JS::HandleValue value, T** out, bool (*check)(void*),
                    JSObject** object = nullptr) {
    void* handle = nullptr;
    if (!jsval_to_c_class(cx, value, &handle, nullptr) || !check(handle)) return false;
    *out = static_cast<T*>(handle);
    if (object) *object = &value.toObject();
    return true;
}

// Calls a script function from a call-out of the physics library, in the
// host's global with `this` null unless given; false without a call while
// the collector runs (a finalizer that takes a member out of its space) or
// its frees wait (freeStructure), or for a context that is gone. A thrown
// exception stays pending.
bool callScript(JSContext* cx, JS::HandleValue thisValue, JS::HandleValue function, const JS::HandleValueArray& args,
                JS::MutableHandleValue result);
bool mayCallScripts(JSContext* cx);

} // namespace jsb::physics

// The classes, parents before children.
#define JSB_CP_CLASSES(X)                                                                                  \
    X(Base) X(Constraint) X(GrooveJoint) X(SimpleMotor) X(PivotJoint) X(PinJoint) X(SlideJoint)            \
    X(GearJoint) X(DampedRotarySpring) X(DampedSpring) X(RatchetJoint) X(RotaryLimitJoint) X(Arbiter)      \
    X(Space) X(Body) X(Shape) X(CircleShape) X(SegmentShape) X(PolyShape) X(SegmentQueryInfo)              \
    X(NearestPointQueryInfo) X(SplittingPlane)

#define JSB_CP_DECLARE_CLASS(Class)                                  \
    extern const jsb::physics::PhysicsClass JSB_cp##Class##_class;   \
    extern const JSClass* const JSB_cp##Class##_jsClass;             \
    extern jsb::PrototypeSlot JSB_cp##Class##_prototype;
JSB_CP_CLASSES(JSB_CP_DECLARE_CLASS)
