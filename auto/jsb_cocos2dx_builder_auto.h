#pragma once

#include <jsapi.h>

// Publishes the scene-builder classes in "cc".
void jsb_cocos2dx_builder_auto_registerAll(JSContext* cx, JS::HandleObject global);
