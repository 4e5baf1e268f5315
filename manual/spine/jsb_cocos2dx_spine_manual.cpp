#include "jsb_cocos2dx_spine_manual.h"

void jsb_cocos2dx_spine_manual_registerAll(JSContext* cx, JS::HandleObject global) {}
