#pragma once

#include <chipmunk/chipmunk.h>
#include <jsapi.h>

namespace jsb::physics {

// Detaches and frees every handler record of the space.
void dropHandlersOf(cpSpace* space);
// The owning Space object's share of the tracing: the records' functions.
void traceHandlersOf(JSTracer* trc, cpSpace* space);
// Lets go of the records of an earlier context.
void forgetHandlerRecords();

} // namespace jsb::physics
