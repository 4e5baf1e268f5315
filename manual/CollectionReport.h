#pragma once

#include <jsapi.h>

// SCRIPT_REPORT_COLLECTIONS=1: when the host's context ends, a line gives
// the collections it ran and the longest slice of any of them, on the wall
// clock and in the main thread's processor time: "Collections: <count>,
// longest slice <wall> ms, <cpu> ms of the main thread". A collection that
// runs at once (a script's garbageCollect()) is one slice. For the
// benchmarks that watch a long run; off when unset.
namespace collectionreport {

// Starts watching a new context's collections when the setting asks.
void attach(JSContext* cx);
// Prints the line of a context that ends and stops watching it.
void detach(JSContext* cx);

} // namespace collectionreport
