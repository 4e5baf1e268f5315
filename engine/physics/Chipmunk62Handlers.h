#pragma once

#include <chipmunk/chipmunk.h>

namespace chipmunk62 {

// Resets every collision handler of the space to Chipmunk's defaults and
// forgets them, so that taking the space apart calls out to nobody.
void forgetHandlers(cpSpace* space);

} // namespace chipmunk62
