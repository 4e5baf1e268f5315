#pragma once

#include <jsapi.h>

// "create" of the five input listener classes: a new listener whose
// callbacks hand every event to the handler methods of its script object.
bool js_EventListenerTouchOneByOne_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerTouchAllAtOnce_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerMouse_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerKeyboard_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerFocus_create(JSContext* cx, unsigned argc, JS::Value* vp);

// "cc.registerStandardDelegate(target, priority = 1)",
// "cc.registerTargetedDelegate(priority, swallowsTouches, target)" and
// "cc.unregisterTouchDelegate(target)": touches forwarded to the methods of
// any script object; unregistering detaches every delegate of the object.
bool js_cocos2dx_JSTouchDelegate_registerStandardDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_JSTouchDelegate_registerTargetedDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_JSTouchDelegate_unregisterTouchDelegate(JSContext* cx, unsigned argc, JS::Value* vp);

// Detaches every touch delegate: their targets go with the script context.
void detachAllTouchDelegates();
