/*
 * Keeps script objects and values held in native cells alive by recording each cell's address as a
 * root the collector traces. A new root takes a free chunk place if there is one and otherwise
 * joins the waiting list, which settle later empties into chunks, growing them when places run
 * out. An address sits in the waiting list or in a chunk place, not in both. Removal looks in the
 * same two places and marks the value that leaves while a collection is marking. The free
 * functions at the end reach the registry only through the host's current context.
 */
#include "RootRegistry.h"

#include "ScriptingCore.h"

#include <js/GCAPI.h>
#include <js/Object.h>

// A chunk's roots. The collector marks a chunk as one step of its work:
// chunks small enough that the collector looks at the clock often enough
// (every thousand steps) even when their roots lead to nothing new.
namespace {
constexpr uint32_t rootsPerChunk = 256;
} // namespace

struct RootRegistry::Chunk {
    // The script object whose slot 0 points back at this chunk. The extra roots tracer traces this
    // cell, and the object's own hook then reaches the roots below.
    JS::Heap<JSObject*> object;
    Root roots[rootsPerChunk];
};

namespace {

void traceRegistryRoot(JSTracer* tracer, const RootRegistry::Root& root) {
    // An empty place: a new chunk starts with 256 of them, and remove leaves one behind.
    if (!root.location) return;
    const char* label = root.label ? root.label : "unnamed root";
    if (root.isObject) {
        JS::TraceEdge(tracer, static_cast<JS::Heap<JSObject*>*>(root.location), label);
    } else {
        JS::TraceEdge(tracer, static_cast<JS::Heap<JS::Value>*>(root.location), label);
    }
}

void traceRootChunk(JSTracer* tracer, JSObject* object) {
    const JS::Value& slot = JS::GetReservedSlot(object, 0);
    if (slot.isUndefined()) return; // its registry went
    for (const RootRegistry::Root& root : static_cast<const RootRegistry::Chunk*>(slot.toPrivate())->roots) {
        traceRegistryRoot(tracer, root);
    }
}

// There is no finalizer, because chunks_ owns the chunk's memory and the script object only points
// at it.
const JSClassOps rootChunkClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr,  nullptr, nullptr, traceRootChunk};
const JSClass rootChunkClass = {"RootChunk", JSCLASS_HAS_RESERVED_SLOTS(1), &rootChunkClassOps};

// A root that leaves while a collection marks may sit in a chunk not traced
// yet: its value is marked now, as a pre-write barrier would.
void markLeavingRoot(JSContext* cx, const RootRegistry::Root& root) {
    // The context is null before attach and after detach, when there is no collection to inform.
    if (!cx || !JS::IsIncrementalBarrierNeeded(cx)) return;
    if (root.isObject) {
        if (JSObject* object = static_cast<JS::Heap<JSObject*>*>(root.location)->unbarrieredGet()) {
            JS::IncrementalPreWriteBarrier(object);
        }
        return;
    }
    const JS::Value& value = static_cast<JS::Heap<JS::Value>*>(root.location)->unbarrieredGet();
    if (value.isGCThing()) JS::IncrementalPreWriteBarrier(JS::GCCellPtr(value));
}

} // namespace

RootRegistry::RootRegistry() = default;
RootRegistry::~RootRegistry() = default;

const char* RootRegistry::labelOf(const void* location) const {
    if (const Root* root = waiting_.find(location)) return root->label;
    const Place* place = places_.find(location);
    return place ? chunks_[place->chunk]->roots[place->slot].label : nullptr;
}

void RootRegistry::add(void* location, bool isObject, const char* label) {
    const Root root{location, isObject, label};
    // Adding a chunked address again replaces its kind and label where it lies, so the count stays
    // as it is and one remove undoes both adds.
    if (Place* place = places_.find(location)) {
        chunks_[place->chunk]->roots[place->slot] = root;
        return;
    }
    // An address already waiting stays there even when places are free, which keeps it to one
    // entry. With no free place the root waits, since making a chunk here could start a collection
    // in the caller's hands.
    if (waiting_.contains(location) || freePlaces_.empty()) {
        waiting_.put(location, root);
        return;
    }
    const Place place = freePlaces_.back();
    freePlaces_.pop_back();
    chunks_[place.chunk]->roots[place.slot] = root;
    places_[location] = place;
    ++chunkedCount_;
}

void RootRegistry::remove(void* location) {
    if (const Root* root = waiting_.find(location)) {
        markLeavingRoot(context_, *root);
        waiting_.remove(location);
        return;
    }
    const Place* found = places_.find(location);
    if (!found) return;
    // Copied, because the erase below ends the entry that found points to, while the place is
    // still needed for the free list.
    const Place place = *found;
    Root& root = chunks_[place.chunk]->roots[place.slot];
    markLeavingRoot(context_, root);
    root = Root{};
    places_.erase(location);
    freePlaces_.push_back(place);
    --chunkedCount_;
}

void RootRegistry::attach(JSContext* cx) {
    context_ = cx;
    JS_AddExtraGCRootsTracer(cx, traceChunksAndWaiting, this);
}

void RootRegistry::detach(JSContext* cx) {
    JS_RemoveExtraGCRootsTracer(cx, traceChunksAndWaiting, this);
    // A chunk that the context's last collections still meet traces nothing.
    for (const auto& chunk : chunks_) {
        if (JSObject* object = chunk->object.unbarrieredGet()) JS::SetReservedSlot(object, 0, JS::UndefinedValue());
    }
    // Freed only after the loop above, as each slot held the bare address of this memory.
    chunks_.clear();
    places_ = cocos2d::PointerMap<Place>();
    freePlaces_.clear();
    chunkedCount_ = 0;
    waiting_.clear();
    context_ = nullptr;
}

void RootRegistry::settle(JSContext* cx, JS::HandleObject global) {
    // A chunk's making may run a collection, whose finalizers may remove
    // roots: the waiting list is read afresh for every root.
    while (!waiting_.empty()) {
        // If no chunk can be made, the remaining roots stay in the waiting list, where they are
        // still traced, and the next call tries again.
        if (freePlaces_.empty() && !growChunks(cx, global)) return;
        const Root root = waiting_.entries().back().item;
        // Must come before add, which would otherwise find the address still waiting and put it
        // back, so the loop would not end.
        waiting_.remove(root.location);
        add(root.location, root.isObject, root.label);
    }
}

bool RootRegistry::growChunks(JSContext* cx, JS::HandleObject global) {
    JSAutoRealm realm(cx, global);
    JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, &rootChunkClass, nullptr));
    if (!object) {
        JS_ClearPendingException(cx);
        return false;
    }
    auto chunk = std::make_unique<Chunk>();
    JS::SetReservedSlot(object, 0, JS::PrivateValue(chunk.get()));
    chunk->object = object;
    const auto index = static_cast<uint32_t>(chunks_.size());
    chunks_.push_back(std::move(chunk));
    // Pushed from slot 255 down to 0, so that add, which takes from the back, fills slot 0 first.
    // With 300 roots waiting and no free place, chunk 0 takes 256, and chunk 1 takes 44 and leaves
    // 212 places free.
    for (uint32_t slot = rootsPerChunk; slot-- > 0;) freePlaces_.push_back(Place{index, slot});
    return true;
}

void RootRegistry::traceEveryRoot(JSTracer* tracer) const {
    for (const auto& entry : waiting_.entries()) traceRegistryRoot(tracer, entry.item);
    for (const auto& chunk : chunks_) {
        for (const Root& root : chunk->roots) traceRegistryRoot(tracer, root);
    }
}

void RootRegistry::traceChunksAndWaiting(JSTracer* tracer, void* data) {
    auto* registry = static_cast<RootRegistry*>(data);
    for (const auto& chunk : registry->chunks_) JS::TraceEdge(tracer, &chunk->object, "root chunk");
    for (const auto& entry : registry->waiting_.entries()) traceRegistryRoot(tracer, entry.item);
}

namespace {

RootRegistry* registryOf(JSContext* cx) {
    ScriptingCore* host = ScriptingCore::getInstance();
    return cx && cx == host->getContext() ? &host->getRoots() : nullptr;
}

} // namespace

void addNamedObjectRoot(JSContext* cx, JS::Heap<JSObject*>* location, const char* label) {
    if (RootRegistry* roots = registryOf(cx)) roots->addObjectRoot(location, label);
}

void addObjectRoot(JSContext* cx, JS::Heap<JSObject*>* location) { addNamedObjectRoot(cx, location, nullptr); }

void removeObjectRoot(JSContext* cx, JS::Heap<JSObject*>* location) {
    if (RootRegistry* roots = registryOf(cx)) roots->removeObjectRoot(location);
}

void addNamedValueRoot(JSContext* cx, JS::Heap<JS::Value>* location, const char* label) {
    if (RootRegistry* roots = registryOf(cx)) roots->addValueRoot(location, label);
}

void removeValueRoot(JSContext* cx, JS::Heap<JS::Value>* location) {
    if (RootRegistry* roots = registryOf(cx)) roots->removeValueRoot(location);
}
