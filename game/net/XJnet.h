#pragma once

#include <jsapi.h>

// Publishes the global class "XJnet".
void XJnet_registerAll(JSContext* cx, JS::HandleObject global);
