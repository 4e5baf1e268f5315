#pragma once

#include <jsapi.h>

// Publishes the global class "XMLHttpRequest".
void XMLHttpRequest_registerAll(JSContext* cx, JS::HandleObject global);
