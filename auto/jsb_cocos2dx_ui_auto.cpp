/*
 * Defines the widget unit's registration entry point with an empty body.
 */
#include "jsb_cocos2dx_ui_auto.h"

void jsb_cocos2dx_ui_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
