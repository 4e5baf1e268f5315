#pragma once

#include <jsapi.h>

// Publishes the global class "JSBUtil4GuanDan".
void JSBUtil4GuanDan_registerAll(JSContext* cx, JS::HandleObject global);
