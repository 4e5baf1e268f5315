#pragma once

#include <jsapi.h>

// Publishes the hand-written armature functions.
void jsb_cocos2dx_studio_manual_registerAll(JSContext* cx, JS::HandleObject global);
