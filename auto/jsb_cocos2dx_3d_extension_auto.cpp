/*
 * Defines the unit's registration entry point with an empty body, so calling it publishes nothing.
 */
#include "jsb_cocos2dx_3d_extension_auto.h"

void jsb_cocos2dx_3d_extension_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
