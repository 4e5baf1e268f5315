#pragma once

// The calls put off to the end of a space's step, query or iteration: the
// scripts' post-step calls and what the adapter cannot do while the space is
// locked (waking a sleeping body, switching sleeping on or off inside a
// step, freeing a member). Each space keeps its own queue: they run once
// each, in the order they were put off, whatever key they share, and putting
// one off costs the same however many wait. Chipmunk knows one post-step
// call per space with calls waiting, which runs the queue; a call put off
// while the queue runs joins it and runs in the same turn.

#include <chipmunk/chipmunk.h>

namespace chipmunk62 {

void putOff(cpSpace* space, cpPostStepFunc func, void* key, void* data);
// The space goes: what waits on it is dropped without running.
void dropPutOffCalls(cpSpace* space);

} // namespace chipmunk62
