#include "TqSoundManager_AUTO.h"

void TqSoundManager_AUTO_registerAll(JSContext* cx, JS::HandleObject global) {}
