#pragma once

#include <jsapi.h>

// Publishes the global class "TqSoundManager_AUTO".
void TqSoundManager_AUTO_registerAll(JSContext* cx, JS::HandleObject global);
