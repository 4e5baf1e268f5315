#include "TqFishScript_AUTO.h"

void TqFishScript_AUTO_registerAll(JSContext* cx, JS::HandleObject global) {}
