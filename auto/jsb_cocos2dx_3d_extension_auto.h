#pragma once

// The generated 3D particle unit: the 3D particle systems in "jsb".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the 3D particle-system classes in "jsb".
void jsb_cocos2dx_3d_extension_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_3d_extension_propertyTable[];

// The unit's classes in the order of registration, the parent first.
#define JSB_3D_EXTENSION_CLASS_LIST(X) X(ParticleSystem3D) X(PUParticleSystem3D)

#define JSB_DECLARE_3D_EXTENSION_CLASS(Class) JSB_DECLARE_CLASS(js_cocos2dx_3d_extension, Class)
JSB_3D_EXTENSION_CLASS_LIST(JSB_DECLARE_3D_EXTENSION_CLASS)
