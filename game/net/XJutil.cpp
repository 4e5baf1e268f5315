#include "XJutil.h"

void XJutil_registerAll(JSContext* cx, JS::HandleObject global) {}
