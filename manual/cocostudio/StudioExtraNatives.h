#pragma once

#include <jsapi.h>

// The studio functions whose engine signatures have no generated wrapper.
bool js_cocos2dx_studio_ActionManagerEx_initWithDictionaryEx(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_studio_ColliderBody_getCalculatedVertexList(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_studio_Frame_getEasingParams(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_studio_Frame_setEasingParams(JSContext* cx, unsigned argc, JS::Value* vp);
