#pragma once

// The generated skeletal-animation unit: the skeleton nodes in "sp".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the skeletal-animation classes in "sp".
void jsb_cocos2dx_spine_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_spine_propertyTable[];

// The unit's classes in the order of registration, parents first.
#define JSB_SPINE_CLASS_LIST(X) X(SkeletonRenderer) X(SkeletonAnimation)

#define JSB_DECLARE_SPINE_CLASS(Class) JSB_DECLARE_CLASS(js_cocos2dx_spine, Class)
JSB_SPINE_CLASS_LIST(JSB_DECLARE_SPINE_CLASS)
