#include "AssociatedMemory.h"

namespace associatedmemory {

namespace {

// Main thread only, as the finalizers that remove counts run there.
std::size_t counted = 0;

} // namespace

void add(JSObject* object, std::size_t bytes, JS::MemoryUse use) {
    if (bytes == 0) return;
    JS::AddAssociatedMemory(object, bytes, use);
    counted += bytes;
}

void remove(JSObject* object, std::size_t bytes, JS::MemoryUse use) {
    if (bytes == 0) return;
    JS::RemoveAssociatedMemory(object, bytes, use);
    counted -= bytes;
}

std::size_t countedBytes() { return counted; }

} // namespace associatedmemory
