#include "RootRegistry.h"

#include "ScriptingCore.h"

const char* RootRegistry::labelOf(const void* location) const {
    const Root* root = roots_.find(location);
    return root ? root->label : nullptr;
}

void RootRegistry::trace(JSTracer* tracer, void* data) {
    auto* registry = static_cast<RootRegistry*>(data);
    for (const auto& entry : registry->roots_.entries()) {
        const char* label = entry.item.label ? entry.item.label : "unnamed root";
        void* location = const_cast<void*>(entry.key);
        if (entry.item.isObject) {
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
