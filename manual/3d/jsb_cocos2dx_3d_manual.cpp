#include "jsb_cocos2dx_3d_manual.h"

void jsb_cocos2dx_3d_manual_registerAll(JSContext* cx, JS::HandleObject global) {}
