#pragma once

#include <jsapi.h>

// Publishes the global class "TqFishScript_AUTO".
void TqFishScript_AUTO_registerAll(JSContext* cx, JS::HandleObject global);
