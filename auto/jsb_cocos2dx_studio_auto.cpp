#include "jsb_cocos2dx_studio_auto.h"

void jsb_cocos2dx_studio_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
