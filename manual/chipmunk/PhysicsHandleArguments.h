#pragma once

// Physics objects handed to engine nodes by handle: an argument that names
// a live object of the kind (or 0 for none), and a result given back as
// its handle.

#include "BindingArguments.h"
#include "js_manual_conversions.h"
#include "physics/PhysicsObjects.h"

namespace jsb {

template <chipmunk62::Kind K, class T>
struct LiveHandle {
    T* object = nullptr;
};

using SpaceHandle = LiveHandle<chipmunk62::Kind::Space, cpSpace>;

template <chipmunk62::Kind K, class T>
struct Argument<LiveHandle<K, T>> {
    using Stored = LiveHandle<K, T>;
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        void* handle = nullptr;
        if (!jsval_to_c_handle(call.cx, value, &handle)) return Converted::Failed;
        if (handle && !chipmunk62::isLiveKind(handle, K)) return Converted::Failed;
        out.object = static_cast<T*>(handle);
        return Converted::Ok;
    }
    static const Stored& pass(const Stored& stored) { return stored; }
};

template <chipmunk62::Kind K, class T>
JS::Value jsval_from(JSContext* cx, const LiveHandle<K, T>& handle) {
    return jsval_from_c_handle(cx, handle.object);
}

} // namespace jsb
