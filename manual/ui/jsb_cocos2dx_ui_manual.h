#pragma once

#include <jsapi.h>

// Publishes the hand-written widget functions.
void jsb_cocos2dx_ui_manual_registerAll(JSContext* cx, JS::HandleObject global);
