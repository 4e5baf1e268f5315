#include "jsb_cocos2dx_spine_auto.h"

void jsb_cocos2dx_spine_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
