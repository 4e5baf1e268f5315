#include "jsb_cocos2dx_studio_manual.h"

void jsb_cocos2dx_studio_manual_registerAll(JSContext* cx, JS::HandleObject global) {}
