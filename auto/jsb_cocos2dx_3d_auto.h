#pragma once

// The generated 3D unit: models, meshes, billboards, sky boxes, terrains
// and the animation classes in "jsb".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the 3D classes in "jsb".
void jsb_cocos2dx_3d_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_3d_propertyTable[];

// The unit's classes in the order of registration.
#define JSB_3D_CLASS_LIST(X) \
    X(Animate3D) X(Sprite3D) X(AttachNode) X(TextureCube) X(Sprite3DCache) X(Terrain) X(Skybox) X(BillBoard) \
    X(Skeleton3D) X(Mesh) X(Animation3D)

#define JSB_DECLARE_3D_CLASS(Class) JSB_DECLARE_CLASS(js_cocos2dx_3d, Class)
JSB_3D_CLASS_LIST(JSB_DECLARE_3D_CLASS)
