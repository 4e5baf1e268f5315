/*
 * Roots the value on construction; the stamp releases it on destruction.
 */
#include "RootedValueHolder.h"

#include "RootRegistry.h"

RootedValueHolder::RootedValueHolder(JSContext* cx, JS::HandleValue value) : value_(value) {
    addNamedValueRoot(cx, &value_, nullptr);
}

RootedValueHolder::~RootedValueHolder() { stamp_.release(value_); }
