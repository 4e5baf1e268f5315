#include "jsb_cocos2dx_3d_auto.h"

void jsb_cocos2dx_3d_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
