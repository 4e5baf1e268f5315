#pragma once

#include "ProxyTables.h"
#include "RootRegistry.h"
#include "FailedCalls.h"

#include <jsapi.h>
#include <js/Object.h>
#include <type_traits>

// What the program's own script classes share: global classes without a
// parent whose objects scripts construct, each owning one native of its own.
// The object is the native's one owner: an engine object holds one reference
// for it (others, such as a node keeping it as its user object, hold their
// own), any other native lives until the object is finalized.
namespace ownscriptclass {

// The attributes of every function of these classes: enumerable, permanent.
constexpr unsigned functionFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The object keeps its native in this slot of its own besides the pair: the
// host unties every pair before the collector finalizes the objects at the
// end of a context, and the finalizer still has to free the native.
constexpr uint32_t nativeSlot = 0;
constexpr uint32_t classFlags = jsbProxiedClassFlags(1) | JSCLASS_FOREGROUND_FINALIZE;

// Publishes a global class without parent whose prototype has the functions.
void initClass(JSContext* cx, JS::HandleObject global, const JSClass* cls, JSNative constructor,
               const JSFunctionSpec* functions);

// The native of the call's this-object when that is an object the class's
// constructor made: the native in its own slot, which only that constructor
// writes. Otherwise (another object, the prototype, an object that another
// class's "ctor" reached) raises "Invalid object call for function <name>"
// and gives null.
void* nativeOfThis(JSContext* cx, const JS::CallArgs& args, const JSClass* cls, const char* functionName);

// A new object of the class with the constructor's prototype, or null.
JSObject* newObjectForCall(JSContext* cx, const JS::CallArgs& args, const JSClass* cls);

// The constructor's work: a new object of the class and a new native for it,
// tied and rooted under rootName until the host ends the context. Arguments
// are ignored. When no object can be made no native is made either.
template <class T>
bool construct(JSContext* cx, unsigned argc, JS::Value* vp, const JSClass* cls, const char* rootName) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject object(cx, newObjectForCall(cx, args, cls));
    if (!object) return false;
    T* native = new T();
    JS::SetReservedSlot(object, nativeSlot, JS::PrivateValue(native));
    ProxyRecord* record = jsb_add_proxy_pair(native, object);
    addNamedObjectRoot(cx, &record->object, rootName);
    args.rval().setObject(*object);
    return true;
}

// The object's native, or null (a prototype has none).
template <class T>
T* nativeOfObject(JSObject* object) {
    const JS::Value& slot = JS::GetReservedSlot(object, nativeSlot);
    return slot.isUndefined() ? nullptr : static_cast<T*>(slot.toPrivate());
}

// The finalizer's work: unties a pair that is still there, then lets go of
// the native (an engine object lives on while another holder keeps it), so
// that no pair is left pointing at freed memory.
template <class T>
void destroyNative(T* native) {
    if (ProxyRecord* record = jsb_find_proxy_by_native(native)) jsb_drop_proxy_pair(record, nullptr);
    if constexpr (std::is_base_of<cocos2d::Ref, T>::value) {
        native->release();
    } else {
        delete native;
    }
}

// The finalizer of a class whose native needs nothing but freeing, and the
// class operations that have it.
template <class T>
void finalizeNative(JS::GCContext*, JSObject* object) {
    if (T* native = nativeOfObject<T>(object)) destroyNative(native);
}
template <class T>
constexpr JSClassOps freeingClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeNative<T>};

} // namespace ownscriptclass
