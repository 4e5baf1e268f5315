#pragma once

// A script value that the physics bindings keep for a physics object: a
// collision handler's function, a space's member, a post-step call, a body's
// user data. When a script object owns the object, that script object holds
// the value by tracing (its class's trace hook reaches the value through the
// object's handle): the value lives as long as the script object, and a
// value that leads back to the script object keeps nothing alive. An object
// that no script object owns (one made by handle) roots the value instead,
// until the bindings let go of it. The host's collections run in slices
// between frames, so scripts run between the slice that finds an owner dead
// and the one that finalizes it (letting go of the value): nothing a script
// holds leads to a dead owner or its values then but the handle numbers of
// its structures, which are withdrawn once the collection found the owner
// dead, before anything asks about them (withdrawOwned, settleOwnerOf), so
// that no call names them and no call-out of theirs reads a value they kept.

#include "RootRegistry.h"
#include "ScriptContextStamp.h"

#include <jsapi.h>
#include <js/TracingAPI.h>
#include <type_traits>

namespace jsb::physics {

template <class T>
class KeptValue {
public:
    KeptValue(JSContext* cx, const T& value, bool traced, const char* label)
        : cell_(value), label_(label), traced_(traced) {
        if (traced) return;
        if constexpr (std::is_same_v<T, JSObject*>) {
            addNamedObjectRoot(cx, &cell_, label);
        } else {
            addNamedValueRoot(cx, &cell_, label);
        }
    }
    ~KeptValue() { stamp_.release(cell_); }
    KeptValue(const KeptValue&) = delete;
    KeptValue& operator=(const KeptValue&) = delete;

    T get() const { return cell_.get(); }
    bool isTraced() const { return traced_; }

    // The owner's trace hook; a rooted value is the roots' to trace.
    void trace(JSTracer* trc) {
        if (traced_) JS::TraceEdge(trc, &cell_, label_);
    }

private:
    JS::Heap<T> cell_;
    const char* label_;
    bool traced_;
    ScriptContextStamp stamp_;
};

using KeptObject = KeptValue<JSObject*>;
using KeptFunction = KeptValue<JS::Value>;

} // namespace jsb::physics
