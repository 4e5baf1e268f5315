#pragma once

#include <jsapi.h>

// Publishes the armature and timeline classes in "ccs".
void jsb_cocos2dx_studio_auto_registerAll(JSContext* cx, JS::HandleObject global);
