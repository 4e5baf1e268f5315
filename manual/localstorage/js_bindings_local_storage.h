#pragma once

#include <jsapi.h>

// Publishes "sys" with "localStorage".
void localStorage_registerAll(JSContext* cx, JS::HandleObject global);
