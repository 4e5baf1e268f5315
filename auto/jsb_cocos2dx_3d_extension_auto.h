#pragma once

#include <jsapi.h>

// Publishes the 3D extension classes in "jsb".
void jsb_cocos2dx_3d_extension_auto_registerAll(JSContext* cx, JS::HandleObject global);
