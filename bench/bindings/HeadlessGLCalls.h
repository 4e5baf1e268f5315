#pragma once

// The GL side of the "gl" call benchmark: a headless view whose offscreen
// context is current on this thread, and the same uniform calls made
// straight from C++, to set beside the script's calls.

#include <epoxy/gl.h>

namespace headlessgl {

// Makes the director's view headless; false when no GL context results.
bool makeCurrentContext();
// Ends the director and its view with the context.
void endContext();

// Seconds that `calls` glUniform4f calls take on the program in use, best
// of three runs.
double timeUniform4f(GLint location, int calls);
// The same for glUniform4fv with one vector.
double timeUniform4fv(GLint location, int calls);

} // namespace headlessgl
