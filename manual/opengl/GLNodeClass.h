#pragma once

#include "BindingClass.h"

#include <jsapi.h>

// The script class "GLNode" in "cc".
extern const JSClass* js_cocos2dx_GLNode_jsClass;
extern jsb::PrototypeSlot js_cocos2dx_GLNode_prototype;

// Makes the class on "cc" under Node's prototype, records it and installs
// the painter that calls the script objects' "draw".
void js_cocos2dx_GLNode_register(JSContext* cx, JS::HandleObject ns);
