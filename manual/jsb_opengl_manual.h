#pragma once

#include <jsapi.h>

// Publishes a new "gl" on the global, with its 127 functions, and the class
// "GLNode" on "cc".
void gl_registerAll(JSContext* cx, JS::HandleObject global);
