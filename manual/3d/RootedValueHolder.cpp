#include "RootedValueHolder.h"

#include "RootRegistry.h"

RootedValueHolder::RootedValueHolder(JSContext* cx, JS::HandleValue value) : context_(cx), value_(value) {
    addNamedValueRoot(cx, &value_, nullptr);
}

RootedValueHolder::~RootedValueHolder() {
    if (stamp_.isStale()) {
        forgetHeapCell(value_);
        return;
    }
    removeValueRoot(context_, &value_);
}
