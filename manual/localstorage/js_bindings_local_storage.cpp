#include "js_bindings_local_storage.h"

void localStorage_registerAll(JSContext* cx, JS::HandleObject global) {}
