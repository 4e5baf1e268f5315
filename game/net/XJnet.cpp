#include "XJnet.h"

void XJnet_registerAll(JSContext* cx, JS::HandleObject global) {}
