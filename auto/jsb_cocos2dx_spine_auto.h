#pragma once

#include <jsapi.h>

// Publishes the skeletal-animation classes in "sp".
void jsb_cocos2dx_spine_auto_registerAll(JSContext* cx, JS::HandleObject global);
