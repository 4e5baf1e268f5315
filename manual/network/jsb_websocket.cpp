#include "jsb_websocket.h"

void jsb_websocket_registerAll(JSContext* cx, JS::HandleObject global) {}
