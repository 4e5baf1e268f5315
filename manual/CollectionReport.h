#pragma once

#include <jsapi.h>

// SCRIPT_REPORT_COLLECTIONS=1: when the host's context ends, a line gives
// the collections it ran, the longest slice of any of them, the longest
// collection of the nursery (the young objects, collected on their own as
// it fills) and the most main-thread time that collections took in one
// frame (the host's slice with the frees it runs, and whatever the
// collector did on its own in the frame): "Collections: <count>, longest
// slice <wall> ms, <cpu> ms of the main thread; longest nursery collection
// <wall> ms, <cpu> ms of the main thread; most in a frame <cpu> ms of the
// main thread". A collection that runs at once (a script's
// garbageCollect()) is one slice. For the benchmarks that watch a long run;
// off when unset.
namespace collectionreport {

// Starts watching a new context's collections when the setting asks.
void attach(JSContext* cx);
// Around the host's own collection work of a frame, at the frame's start
// (collectionpacer): a new frame begins.
void hostWorkBegins();
void hostWorkEnds();
// Prints the line of a context that ends and stops watching it.
void detach(JSContext* cx);

} // namespace collectionreport
