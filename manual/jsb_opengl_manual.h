#pragma once

#include <jsapi.h>

// Publishes "gl" and the class "GLNode".
void gl_registerAll(JSContext* cx, JS::HandleObject global);
