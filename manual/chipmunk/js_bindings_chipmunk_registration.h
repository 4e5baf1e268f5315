#pragma once

#include <jsapi.h>

// Publishes "cp" with the physics classes and functions.
void cp_registerAll(JSContext* cx, JS::HandleObject global);
