#pragma once

#include <jsapi.h>

// Publishes the global class "SocketIO".
void jsb_socketio_registerAll(JSContext* cx, JS::HandleObject global);
