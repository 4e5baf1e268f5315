#include "JSBUtil4GuanDan.h"

void JSBUtil4GuanDan_registerAll(JSContext* cx, JS::HandleObject global) {}
