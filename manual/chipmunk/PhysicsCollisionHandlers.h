#pragma once

#include <chipmunk/chipmunk.h>

namespace jsb::physics {

// Detaches and frees every handler record of the space.
void dropHandlersOf(cpSpace* space);
// Lets go of the records of an earlier context.
void forgetHandlerRecords();

} // namespace jsb::physics
