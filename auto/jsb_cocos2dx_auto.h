#pragma once

#include <jsapi.h>

// Publishes the core engine classes in "cc".
void jsb_cocos2dx_auto_registerAll(JSContext* cx, JS::HandleObject global);
