#pragma once

#include <jsapi.h>

// Publishes the hand-written skeletal-animation functions.
void jsb_cocos2dx_spine_manual_registerAll(JSContext* cx, JS::HandleObject global);
