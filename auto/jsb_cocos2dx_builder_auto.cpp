#include "jsb_cocos2dx_builder_auto.h"

void jsb_cocos2dx_builder_auto_registerAll(JSContext* cx, JS::HandleObject global) {}
