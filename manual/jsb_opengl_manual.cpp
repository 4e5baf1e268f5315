#include "jsb_opengl_manual.h"

void gl_registerAll(JSContext* cx, JS::HandleObject global) {}
