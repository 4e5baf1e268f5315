#include "js_bindings_chipmunk_registration.h"

void cp_registerAll(JSContext* cx, JS::HandleObject global) {}
