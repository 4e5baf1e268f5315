#include "cocos2d_specifics.h"

void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global) {}
