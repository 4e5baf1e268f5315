#pragma once

#include <cstddef>
#include <js/MemoryFunctions.h>

// Native memory that a script object owns and that only its finalizer frees,
// told to the collector so that its triggers count it as they count the
// script heap: a game that drops such objects gets its collections from
// their native memory too. Every count added on an object is removed from
// that object with the same size and use (by its finalizer at the latest).
namespace associatedmemory {

void add(JSObject* object, std::size_t bytes, JS::MemoryUse use);
void remove(JSObject* object, std::size_t bytes, JS::MemoryUse use);

// What is counted now on objects not yet finalized, in every context (for
// tests and diagnostics).
std::size_t countedBytes();

} // namespace associatedmemory
