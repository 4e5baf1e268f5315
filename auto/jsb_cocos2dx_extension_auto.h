#pragma once

#include <jsapi.h>

// Publishes the extension classes in "cc".
void jsb_cocos2dx_extension_auto_registerAll(JSContext* cx, JS::HandleObject global);
