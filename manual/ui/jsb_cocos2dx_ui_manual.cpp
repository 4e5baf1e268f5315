#include "jsb_cocos2dx_ui_manual.h"

void jsb_cocos2dx_ui_manual_registerAll(JSContext* cx, JS::HandleObject global) {}
