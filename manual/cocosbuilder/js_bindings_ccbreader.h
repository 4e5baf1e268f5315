#pragma once

#include <jsapi.h>

// Publishes the hand-written scene-builder functions.
void js_bindings_ccbreader_registerAll(JSContext* cx, JS::HandleObject global);
