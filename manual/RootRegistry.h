#pragma once

#include "base/KeyedList.h"

#include <jsapi.h>

// The host's roots: locations in native memory that hold script objects or
// values the garbage collector must keep, each with a label that says who
// holds it. The registry belongs to one context; the host empties it when
// that context goes, so a holder that outlives its context finds its root
// already gone and removing it does nothing.
class RootRegistry {
public:
    void addObjectRoot(JS::Heap<JSObject*>* location, const char* label) { add(location, true, label); }
    void removeObjectRoot(JS::Heap<JSObject*>* location) { remove(location); }
    void addValueRoot(JS::Heap<JS::Value>* location, const char* label) { add(location, false, label); }
    void removeValueRoot(JS::Heap<JS::Value>* location) { remove(location); }

    bool isRooted(const void* location) const { return roots_.contains(location); }
    // The label of a rooted location, or null.
    const char* labelOf(const void* location) const;
    size_t size() const { return roots_.size(); }
    void clear() { roots_.clear(); }

    // Traces every root; installed as the context's extra roots tracer, which
    // runs at every collection, so the roots lie side by side.
    static void trace(JSTracer* tracer, void* registry);

private:
    struct Root {
        bool isObject;
        const char* label;
    };
    void add(void* location, bool isObject, const char* label) { roots_.put(location, Root{isObject, label}); }
    void remove(const void* location) { roots_.remove(location); }

    cocos2d::KeyedList<Root> roots_;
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
