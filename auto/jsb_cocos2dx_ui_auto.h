#pragma once

#include <jsapi.h>

// Publishes the widget classes in "ccui".
void jsb_cocos2dx_ui_auto_registerAll(JSContext* cx, JS::HandleObject global);
