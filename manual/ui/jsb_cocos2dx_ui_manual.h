#pragma once

#include <jsapi.h>

// Publishes the hand-written widget functions: the listener setters of the
// widget kinds, the margins of layout parameters and the edit box's script
// delegate, on the prototypes of "ccui".
void jsb_cocos2dx_ui_manual_registerAll(JSContext* cx, JS::HandleObject global);

// The listener setters: one argument, a function called with the sender and
// the event's number; two, a function and the this value to call it with.
bool js_cocos2dx_UIWidget_addTouchEventListener(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_UICheckBox_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_UISlider_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_UITextField_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_UIPageView_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_UIScrollView_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_UIListView_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp);

// A layout parameter's margin as {left, top, right, bottom}; set from such
// an object or from four numbers.
bool js_cocos2dx_LayoutParameter_getMargin(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_LayoutParameter_setMargin(JSContext* cx, unsigned argc, JS::Value* vp);

// Gives an edit box a script object that hears its editing events.
bool js_cocos2dx_CCEditBox_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
