#include "RootRegistry.h"

#include "ScriptingCore.h"

void RootRegistry::addObjectRoot(JS::Heap<JSObject*>* location, const char* label) {
    roots_[location] = Root{true, label};
}

void RootRegistry::removeObjectRoot(JS::Heap<JSObject*>* location) { roots_.erase(location); }

void RootRegistry::addValueRoot(JS::Heap<JS::Value>* location, const char* label) {
    roots_[location] = Root{false, label};
}

void RootRegistry::removeValueRoot(JS::Heap<JS::Value>* location) { roots_.erase(location); }

const char* RootRegistry::labelOf(const void* location) const {
    auto found = roots_.find(location);
    return found == roots_.end() ? nullptr : found->second.label;
}

void RootRegistry::trace(JSTracer* tracer, void* data) {
    auto* registry = static_cast<RootRegistry*>(data);
    for (auto& entry : registry->roots_) {
        const char* label = entry.second.label ? entry.second.label : "unnamed root";
        void* location = const_cast<void*>(entry.first);
        if (entry.second.isObject) {
            JS::TraceEdge(tracer, static_cast<JS::Heap<JSObject*>*>(location), label);
        } else {
            JS::TraceEdge(tracer, static_cast<JS::Heap<JS::Value>*>(location), label);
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
