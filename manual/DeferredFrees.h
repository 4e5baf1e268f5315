#pragma once

#include <chrono>
#include <cstddef>

// Native memory that finalizers let go of, freed over the frames after the
// collection slice that ran them. A finalizer that frees much at once (a
// physics space with its trees, pools and members) would make that slice
// as long as its frees: it queues them here instead, and the host frees
// them in turn within a budget of its frame (collectionpacer). What is
// queued names nothing a script can reach any more (its owner is dead), so
// when it goes makes no difference to scripts; the frees call no script,
// and what is left when the next collection starts is freed then.
// Main thread only, as finalizers run there.
namespace deferredfrees {

using Free = void (*)(void* data);

void put(Free free, void* data);

// Runs the queued frees in the order they came until none is left or the
// deadline has passed; one at least when any waits.
void runUntil(std::chrono::steady_clock::time_point deadline);
// Runs every queued free (a script's garbageCollect(), a context's end).
void runAll();
std::size_t pendingCount();

} // namespace deferredfrees
