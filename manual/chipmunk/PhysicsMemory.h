#pragma once

// The native memory that physics objects own, counted with the collector.
// A level made with `new cp.Space()` and dropped holds little script memory
// but a few hundred KiB of Chipmunk's, which only the finalizers of its
// objects free: the collector, whose heuristics read this count, runs for it
// as it runs for the script heap. An object counts the size of its family
// when it comes to own its structure and uncounts the same size when it lets
// go of it (its finalizer, or setHandle), also when the structure was freed
// by handle before.

#include <cstddef>
#include <jsapi.h>

namespace jsb::physics {

struct PhysicsClass;

// What an owning object of the class holds in Chipmunk (the adapter's own
// record included): 0 for the classes whose structures are not counted.
std::size_t ownedBytes(const PhysicsClass& cls);

void countOwnedMemory(JSObject* object, const PhysicsClass& cls);
void uncountOwnedMemory(JSObject* object, const PhysicsClass& cls);

} // namespace jsb::physics
