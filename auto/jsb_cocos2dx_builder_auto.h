#pragma once

// The generated builder unit: the scene builder's reader and animation
// manager in "cc".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the scene-builder classes in "cc".
void jsb_cocos2dx_builder_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that both prototypes of the unit carry.
extern const JSPropertySpec js_cocos2dx_builder_propertyTable[];

JSB_DECLARE_CLASS(js_cocos2dx_builder, CCBAnimationManager)
JSB_DECLARE_CLASS(js_cocos2dx_builder, CCBReader)
