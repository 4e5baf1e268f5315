#pragma once

#include <jsapi.h>

// When the host's context collects its garbage. A game drops script objects
// all the time: those of the natives the engine destroyed, and objects that
// own natives only their finalizers free (their memory is counted with
// associatedmemory). A collection starts once the script heap or the
// counted native memory has grown a fifth past what the last collection
// left (or past 1 and 2 MiB), and runs incrementally: a frame pays for a
// slice of a few milliseconds, never for a whole collection. Scripts need
// not ask for collections for a long game's memory to stay flat.
namespace collectionpacer {

// Sets the collector's triggers and slices on a new context.
void configure(JSContext* cx);

// The host's call once a frame, before the scripts' updates: the native
// frees that finalizers left (deferredfrees) for up to half a slice, then a
// slice of the collection under way in what is left of the slice's time,
// or a new collection when a trigger is near.
void onFrame(JSContext* cx);

// Asks for a collection at the next frame, for memory the collector does
// not count (the messages lent to scripts); it runs in slices as others do.
void requestCollection();

// A whole collection at once, with every native free it leaves (a script's
// garbageCollect()).
void collectNow(JSContext* cx);

} // namespace collectionpacer
