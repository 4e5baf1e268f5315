#include "js_bindings_chipmunk_registration.h"

#include "BindingClass.h"
#include "chipmunk/PhysicsFunctions.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

void js_cocos2dx_PhysicsSprite_register(JSContext* cx, JS::HandleObject ns);
void js_cocos2dx_PhysicsDebugNode_register(JSContext* cx, JS::HandleObject ns);

namespace {

constexpr unsigned functionAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The hand-written functions on "cp", in their order.
const JSFunctionSpec handWrittenFunctions[] = {
    JS_FN("spaceAddCollisionHandler", JSB_cpSpaceAddCollisionHandler, 8, functionAttributes),
    JS_FN("spaceRemoveCollisionHandler", JSB_cpSpaceRemoveCollisionHandler, 3, functionAttributes),
    JS_FN("arbiterGetBodies", JSB_cpArbiterGetBodies, 1, functionAttributes),
    JS_FN("arbiterGetShapes", JSB_cpArbiterGetShapes, 1, functionAttributes),
    JS_FN("bodyGetUserData", JSB_cpBodyGetUserData, 1, functionAttributes),
    JS_FN("bodySetUserData", JSB_cpBodySetUserData, 2, functionAttributes),
    JS_FN("areaForPoly", JSB_cpAreaForPoly, 1, functionAttributes),
    JS_FN("momentForPoly", JSB_cpMomentForPoly, 3, functionAttributes),
    JS_FN("centroidForPoly", JSB_cpCentroidForPoly, 1, functionAttributes),
    JS_FN("recenterPoly", JSB_cpRecenterPoly, 1, functionAttributes),
    JS_FS_END};

// Defined on the Space prototype after its own table.
const JSFunctionSpec spaceExtras[] = {
    JS_FN("segmentQueryFirst", JSB_cpSpace_segmentQueryFirst, 4, functionAttributes),
    JS_FN("nearestPointQueryNearest", JSB_cpSpace_nearestPointQueryNearest, 4, functionAttributes),
    JS_FN("eachShape", JSB_cpSpace_eachShape, 1, functionAttributes),
    JS_FN("eachBody", JSB_cpSpace_eachBody, 1, functionAttributes),
    JS_FN("eachConstraint", JSB_cpSpace_eachConstraint, 1, functionAttributes),
    JS_FS_END};

// The physics nodes of "cc", published after the "cp" classes.
void publishPhysicsNodes(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject cc(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &cc);
    if (!cc) return;
    js_cocos2dx_PhysicsSprite_register(cx, cc);
    js_cocos2dx_PhysicsDebugNode_register(cx, cc);
}

#define JSB_CP_REGISTER(Class) jsb::physics::registerPhysicsClass(cx, cp, JSB_cp##Class##_class);

} // namespace

void cp_registerAll(JSContext* cx, JS::HandleObject global) {
    jsb::physics::forgetSpaceRecords();
    jsb::physics::forgetUserData();
    JS::RootedObject cp(cx, JS_NewPlainObject(cx));
    if (!cp) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::RootedValue cpValue(cx, JS::ObjectValue(*cp));
    JS_SetProperty(cx, global, "cp", cpValue);
    JSB_CP_CLASSES(JSB_CP_REGISTER)
    JS_DefineFunctions(cx, cp, jsb::physics::generatedFunctions);
    JS_DefineFunctions(cx, cp, handWrittenFunctions);
    JS::RootedObject spacePrototype(cx, JSB_cpSpace_prototype.get());
    if (spacePrototype) JS_DefineFunctions(cx, spacePrototype, spaceExtras);
    publishPhysicsNodes(cx, global);
    JS_ClearPendingException(cx);
}
