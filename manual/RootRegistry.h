#pragma once

#include "base/KeyedList.h"
#include "base/PointerMap.h"

#include <jsapi.h>
#include <memory>
#include <vector>

// The host's roots: locations in native memory that hold script objects or
// values the garbage collector must keep, each with a label that says who
// holds it. The registry belongs to one context; the host empties it when
// that context goes, so a holder that outlives its context finds its root
// already gone and removing it does nothing.
//
// The roots lie in chunks of the script heap: small objects whose trace hook
// traces their roots, which the collector marks as it marks any object, so
// that a collection's slices can stop between chunks however many roots
// there are (the extra roots tracer, which runs to its end in the first
// slice, traces the chunks alone). A root added since the host last settled
// the registry waits beside the chunks and is traced with them by that
// tracer. The roots' cells carry the read barrier of JS::Heap: whatever a
// holder reads from its cell during a collection stays alive, and a removed
// root's value is marked as it leaves, so a chunk traced late misses nothing.
class RootRegistry {
public:
    RootRegistry();
    ~RootRegistry();
    RootRegistry(const RootRegistry&) = delete;
    RootRegistry& operator=(const RootRegistry&) = delete;

    void addObjectRoot(JS::Heap<JSObject*>* location, const char* label) { add(location, true, label); }
    void removeObjectRoot(JS::Heap<JSObject*>* location) { remove(location); }
    void addValueRoot(JS::Heap<JS::Value>* location, const char* label) { add(location, false, label); }
    void removeValueRoot(JS::Heap<JS::Value>* location) { remove(location); }

    bool isRooted(const void* location) const { return waiting_.contains(location) || places_.contains(location); }
    // The label of a rooted location, or null.
    const char* labelOf(const void* location) const;
    size_t size() const { return waiting_.size() + chunkedCount_; }

    // Starts and ends the registry's life with a context: installs its
    // tracer, and takes it out with every root and chunk.
    void attach(JSContext* cx);
    void detach(JSContext* cx);

    // Moves the roots added since the last call into chunks, making chunks
    // (script objects, in the global's realm) as needed: only where a
    // collection may run. The host settles once a frame, before its slice.
    void settle(JSContext* cx, JS::HandleObject global);

    // Traces every root itself (for tests and diagnostics).
    void traceEveryRoot(JSTracer* tracer) const;

    struct Root {
        void* location = nullptr;
        bool isObject = false;
        const char* label = nullptr;
    };
    struct Chunk;

private:
    struct Place {
        uint32_t chunk = 0;
        uint32_t slot = 0;
    };

    void add(void* location, bool isObject, const char* label);
    void remove(void* location);
    bool growChunks(JSContext* cx, JS::HandleObject global);
    static void traceChunksAndWaiting(JSTracer* tracer, void* registry);

    JSContext* context_ = nullptr;
    cocos2d::KeyedList<Root> waiting_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    cocos2d::PointerMap<Place> places_;
    std::vector<Place> freePlaces_;
    size_t chunkedCount_ = 0;
};

// Empties a heap cell without telling the collector, for holders that
// outlive their context: the cell's barriers would reach into the freed heap.
template <class T>
void forgetHeapCell(JS::Heap<T>& cell) {
    *cell.unsafeGet() = JS::SafelyInitialized<T>::create();
}

// The roots of the host's current context. A context other than the host's
// current one (a holder that outlived a restart) reaches no registry: adding
// and removing through it do nothing.
void addNamedObjectRoot(JSContext* cx, JS::Heap<JSObject*>* location, const char* label);
void addObjectRoot(JSContext* cx, JS::Heap<JSObject*>* location);
void removeObjectRoot(JSContext* cx, JS::Heap<JSObject*>* location);
void addNamedValueRoot(JSContext* cx, JS::Heap<JS::Value>* location, const char* label);
void removeValueRoot(JSContext* cx, JS::Heap<JS::Value>* location);
