#include "jsb_cocos2dx_auto.h"

void jsb_cocos2dx_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
