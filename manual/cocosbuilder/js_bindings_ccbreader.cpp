#include "js_bindings_ccbreader.h"

void js_bindings_ccbreader_registerAll(JSContext* cx, JS::HandleObject global) {}
