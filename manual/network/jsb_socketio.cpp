#include "jsb_socketio.h"

void jsb_socketio_registerAll(JSContext* cx, JS::HandleObject global) {}
