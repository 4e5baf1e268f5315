#include "RootRegistry.h"

#include "ScriptingCore.h"

void RootRegistry::add(void* location, bool isObject, const char* label) {
    auto [place, added] = places_.try_emplace(location, roots_.size());
    if (added) {
        roots_.push_back(Root{location, isObject, label});
    } else {
        roots_[place->second] = Root{location, isObject, label};
    }
}

// The last root takes the place of the one that goes.
void RootRegistry::remove(const void* location) {
    auto found = places_.find(location);
    if (found == places_.end()) return;
    const size_t place = found->second;
    places_.erase(found);
    if (place + 1 != roots_.size()) {
        roots_[place] = roots_.back();
        places_[roots_[place].location] = place;
    }
    roots_.pop_back();
}

void RootRegistry::clear() {
    roots_.clear();
    places_.clear();
}

const char* RootRegistry::labelOf(const void* location) const {
    auto found = places_.find(location);
    return found == places_.end() ? nullptr : roots_[found->second].label;
}

void RootRegistry::trace(JSTracer* tracer, void* data) {
    auto* registry = static_cast<RootRegistry*>(data);
    for (const Root& root : registry->roots_) {
        const char* label = root.label ? root.label : "unnamed root";
        if (root.isObject) {
            JS::TraceEdge(tracer, static_cast<JS::Heap<JSObject*>*>(root.location), label);
        } else {
            JS::TraceEdge(tracer, static_cast<JS::Heap<JS::Value>*>(root.location), label);
        }
    }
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
