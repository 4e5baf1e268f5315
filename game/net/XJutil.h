#pragma once

#include <jsapi.h>

// Publishes the global class "XJutil".
void XJutil_registerAll(JSContext* cx, JS::HandleObject global);
