#include "jsb_cocos2dx_extension_manual.h"

void jsb_cocos2dx_extension_manual_registerAll(JSContext* cx, JS::HandleObject global) {}
