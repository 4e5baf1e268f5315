#pragma once

#include <jsapi.h>

// Publishes the hand-written 3D functions.
void jsb_cocos2dx_3d_manual_registerAll(JSContext* cx, JS::HandleObject global);
