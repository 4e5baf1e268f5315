/*
 * Publishes the physics API to scripts: the "cp" object with its classes and functions, then the
 * physics nodes on "cc". cp_registerAll first empties the per-space and user-data tables and
 * installs the hooks that link Chipmunk and the object registry to the bindings, so that both are
 * ready before a script can make a space. The classes come next, because the extra Space methods
 * need the prototype that their registration leaves behind.
 */
#include "js_bindings_chipmunk_registration.h"

#include "BindingClass.h"
#include "FailedCalls.h"
#include "chipmunk/PhysicsClass.h"
#include "chipmunk/PhysicsFunctions.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"
#include "chipmunk/PhysicsSpaceRecords.h"

// Declared here by hand, outside any namespace, so the signatures must match the definitions
// exactly or linking fails.
void js_cocos2dx_PhysicsSprite_register(JSContext* cx, JS::HandleObject ns);
void js_cocos2dx_PhysicsDebugNode_register(JSContext* cx, JS::HandleObject ns);

namespace {

// Scripts can list these functions and assign over them, as they are not read-only, but cannot
// delete them.
constexpr unsigned functionAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The hand-written functions on "cp", in their order.
const JSFunctionSpec handWrittenFunctions[] = {
    JS_FN("spaceAddCollisionHandler", jsb::explained<JSB_cpSpaceAddCollisionHandler>, 8, functionAttributes),
    JS_FN("spaceRemoveCollisionHandler", jsb::explained<JSB_cpSpaceRemoveCollisionHandler>, 3, functionAttributes),
    JS_FN("arbiterGetBodies", jsb::explained<JSB_cpArbiterGetBodies>, 1, functionAttributes),
    JS_FN("arbiterGetShapes", jsb::explained<JSB_cpArbiterGetShapes>, 1, functionAttributes),
    JS_FN("bodyGetUserData", jsb::explained<JSB_cpBodyGetUserData>, 1, functionAttributes),
    JS_FN("bodySetUserData", jsb::explained<JSB_cpBodySetUserData>, 2, functionAttributes),
    JS_FN("areaForPoly", jsb::explained<JSB_cpAreaForPoly>, 1, functionAttributes),
    JS_FN("momentForPoly", jsb::explained<JSB_cpMomentForPoly>, 3, functionAttributes),
    JS_FN("centroidForPoly", jsb::explained<JSB_cpCentroidForPoly>, 1, functionAttributes),
    JS_FN("recenterPoly", jsb::explained<JSB_cpRecenterPoly>, 1, functionAttributes),
    JS_FS_END};

// Defined on the Space prototype after its own table.
const JSFunctionSpec spaceExtras[] = {
    JS_FN("segmentQueryFirst", jsb::explained<JSB_cpSpace_segmentQueryFirst>, 4, functionAttributes),
    JS_FN("nearestPointQueryNearest", jsb::explained<JSB_cpSpace_nearestPointQueryNearest>, 4, functionAttributes),
    JS_FN("eachShape", jsb::explained<JSB_cpSpace_eachShape>, 1, functionAttributes),
    JS_FN("eachBody", jsb::explained<JSB_cpSpace_eachBody>, 1, functionAttributes),
    JS_FN("eachConstraint", jsb::explained<JSB_cpSpace_eachConstraint>, 1, functionAttributes),
    JS_FS_END};

// The physics nodes of "cc", published after the "cp" classes.
void publishPhysicsNodes(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject cc(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &cc);
    if (!cc) return;
    js_cocos2dx_PhysicsSprite_register(cx, cc);
    js_cocos2dx_PhysicsDebugNode_register(cx, cc);
}

// Pastes the class name into the variable's name: Space becomes JSB_cpSpace_class. It relies on cx
// and cp being in scope where JSB_CP_CLASSES is expanded.
#define JSB_CP_REGISTER(Class) jsb::physics::registerPhysicsClass(cx, cp, JSB_cp##Class##_class);

} // namespace

void cp_registerAll(JSContext* cx, JS::HandleObject global) {
    // Must precede the rest, since the tables outlive a context and would otherwise carry old
    // records into this one.
    jsb::physics::forgetSpaceRecords();
    jsb::physics::forgetUserData();
    chipmunk62::watchEndedArbiters(jsb::physics::endArbiterObjects);
    jsb_on_c_owner_death(jsb::physics::withdrawOwned);
    chipmunk62::probeLivenessWith(jsb::physics::settleOwnerOf);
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
    // Read only after the classes are registered; without a prototype the extras are skipped and
    // the rest goes on.
    JS::RootedObject spacePrototype(cx, JSB_cpSpace_prototype.get());
    if (spacePrototype) JS_DefineFunctions(cx, spacePrototype, spaceExtras);
    publishPhysicsNodes(cx, global);
    // Nothing is returned to the caller, so an exception still pending from a step above is
    // cleared here and cannot surface in later, unrelated script calls.
    JS_ClearPendingException(cx);
}
