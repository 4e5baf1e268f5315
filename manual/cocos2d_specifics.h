#pragma once

#include <jsapi.h>

// Publishes the hand-written additions to "cc" and its classes.
void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global);
