#pragma once

#include <jsapi.h>

// Publishes the global class "WebSocket".
void jsb_websocket_registerAll(JSContext* cx, JS::HandleObject global);
