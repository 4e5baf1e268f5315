// The plain functions on "cp": each calls one Chipmunk 6.2 function of the
// adapter with physics objects as handles. One row per function, grouped as
// (argument kinds) -> result kind.
#include "chipmunk/PhysicsFunctions.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"
#include "chipmunk/PhysicsSpaceRecords.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

namespace {

// Freeing by handle lets go of what the bindings keep for the object; the
// objects that stood for it stand for nothing from the start (what the
// object's leaving calls back may make a new one at its address).
template <class T, void (*Release)(void*, bool)>
void freeByHandle(T* handle) {
    // The handle is the address, and that is all this call has to go by. Suppose a body at address
    // A is freed and a callback run by its leaving creates another body that lands on A again:
    // forgetting A after the release would cut the tie of the new body, while the objects of the
    // old one would have stood for the wrong thing in between. Keep this line ahead of the
    // release.
    jsb_forget_c_handle(handle);
    // Release is a template argument, so bodies, shapes, constraints and spaces share this order
    // of steps and differ only in the function that ends the object; all four pass true here. The
    // pointer is spent after this call, and none of the callers below touches it again.
    Release(handle, true);
}
// Backs the bodyFree row. The table lists that row as giving undefined, so the bool is no script
// result: it tells whether the call went through, and false means that the body was not freed.
// freeShape and freeConstraint make no such check and return void, while their rows give undefined
// just the same.
bool freeBody(cpBody* body) {
    // Stands before freeByHandle because a forgotten handle cannot be tied to its script objects
    // again from here: a body that may not be disposed of keeps both its library object and the
    // objects that stand for it. This function adds no message of its own to the refusal, whereas
    // freeSpace names its reason through refuse.
    if (!c62::mayDisposeBody(body)) return false;
    // Both template arguments have to be spelled out. The compiler could deduce cpBody from the
    // argument, but nothing in the call would tell it which release function to use. T comes first
    // since the type of Release depends on it: a function that takes another kind of pointer, such
    // as releaseShape, would not compile with cpBody.
    freeByHandle<cpBody, releaseBody>(body);
    return true;
}
// Has two ways in: the shapeFree row, and destroyShape near the end, which sends polygons here. A
// change to how a shape is freed therefore also changes what shapeDestroy does to a polygon. A
// shape that is still in a space is not turned away at this point; it goes on to releaseShape like
// one that is in none.
void freeShape(cpShape* shape) { freeByHandle<cpShape, releaseShape>(shape); }
// Used by the constraintFree row alone. The constraintDestroy row names the adapter's
// cpConstraintDestroy instead and so does not pass through freeByHandle, which means that the
// handle is not forgotten on that path by this code. The two rows are not interchangeable, unlike
// spaceDestroy and spaceFree, which share one function. Bodies are split in the same way between
// bodyDestroy and bodyFree.
void freeConstraint(cpConstraint* constraint) { freeByHandle<cpConstraint, releaseConstraint>(constraint); }
// Backs both spaceDestroy and spaceFree, so either one ends the space altogether and leaves its
// handle spent. A script that has called spaceDestroy has no space left to pass to spaceFree,
// although the two names suggest a pair of steps. As with freeBody, false means that the space was
// not freed, and it is not a value for the script.
bool freeSpace(cpSpace* space) {
    // A script can get here from inside the space's own work: a collision handler added by handle
    // receives the space's handle during spaceStep and may pass it to spaceFree. The step would
    // then return into a space that is gone, so the request is turned down. The test comes before
    // freeByHandle, so a refused space keeps its handle and its script objects, and the script can
    // free it once the step, query or iteration has ended.
    if (c62::spaceInUse(space))
        return c62::refuse("A space cannot be freed during its own step, query or iteration.");
    // The last point at which the space could be refused lies above this line. freeByHandle
    // returns nothing, so no later failure is passed back, and the function answers true from here
    // on.
    freeByHandle<cpSpace, releaseSpace>(space);
    return true;
}

// A member that leaves by handle no longer keeps its object alive.
template <class T, bool (*Remove)(cpSpace*, T*)>
bool removeMember(cpSpace* space, T* member) {
    // The hold on the member is given up only when the removal went through. If it were released
    // after a refusal, the member's script object could be collected while the space still
    // contained the member. A refused call thus leaves the bindings' side as it was, and the
    // script may try the same removal again later.
    if (!Remove(space, member)) return false;
    // Comes after the removal, since taking a shape out of a space ends its contacts and can call
    // separate handlers; the hold lasts until those calls are over. The order is the reverse of
    // freeByHandle, where the bindings' side goes first. There the object ends and its address may
    // be used again, while here the member is only taken out of the space and its handle is not
    // forgotten.
    releaseMember(member);
    return true;
}
// Gives the table a plain function of (space, body) whose address can go into Function<...>, with
// the template arguments settled here. The spaceRemoveBody row has to name this function and not
// c62::cpSpaceRemoveBody: with the adapter's function in the row, the body would leave the space
// but the bindings would go on keeping its object alive.
bool removeBody(cpSpace* space, cpBody* body) { return removeMember<cpBody, c62::cpSpaceRemoveBody>(space, body); }
// Named by two rows, spaceRemoveShape and spaceRemoveStaticShape, so removal makes no difference
// between the two script names: a shape may be taken out under either. The adding side does keep
// them apart, with cpSpaceAddShape and cpSpaceAddStaticShape as separate adapter functions. A step
// meant for static shapes alone would need a function of its own here, and the second row would
// have to name it.
bool removeShape(cpSpace* space, cpShape* shape) {
    return removeMember<cpShape, c62::cpSpaceRemoveShape>(space, shape);
}
// Completes the set of three removals. The adding rows, spaceAddBody, spaceAddConstraint,
// spaceAddShape and spaceAddStaticShape, name adapter functions directly, so the step that this
// file adds to membership is found on the removing side only.
bool removeConstraint(cpSpace* space, cpConstraint* constraint) {
    // The adapter's function is a template argument, so its type has to be exactly bool
    // (*)(cpSpace*, cpConstraint*). Chipmunk's own removal functions return void and would not fit
    // the parameter; the bool is what lets removeMember tell a completed removal from a refused
    // one. The same holds for the body and shape functions above.
    return removeMember<cpConstraint, c62::cpSpaceRemoveConstraint>(space, constraint);
}

} // namespace

// Turns one F row into one native. F("vadd", JSB_cpvadd, (Function<&c62::cpvadd>)) becomes a
// function JSB_cpvadd that returns Function<&c62::cpvadd>::call(cx, argc, vp, site). JSB_UNPAREN
// takes off the row's parentheses, which are needed because a comma between template arguments
// would split the macro argument, as in the FunctionPair of pivotJointNew. scriptName is unused
// here and serves the spec array. __LINE__ gives the line where the table is expanded, the same
// for all rows, so the name from #wrapper is what tells one site from another.
#define JSB_CP_FUNCTION_WRAPPER(scriptName, wrapper, shape)                                \
    bool wrapper(JSContext* cx, unsigned argc, JS::Value* vp) {                            \
        static constexpr jsb::WrapperSite site{#wrapper, functionsUnit, __LINE__};         \
        return JSB_UNPAREN shape::call(cx, argc, vp, site);                                 \
    }

#define JSB_CP_FUNCTIONS(F, H) \
    /* Arbiter functions: (arbiter) -> int */                                                                                            \
    F("arbiterGetCount", JSB_cpArbiterGetCount, (Function<&c62::cpArbiterGetCount>))                                                     \
    /* Arbiter functions: (arbiter) -> flag */                                                                                           \
    F("arbiterIsFirstContact", JSB_cpArbiterIsFirstContact, (Function<&c62::cpArbiterIsFirstContact>))                                   \
    /* Arbiter functions: (arbiter) -> number */                                                                                         \
    F("arbiterGetElasticity", JSB_cpArbiterGetElasticity, (Function<&c62::cpArbiterGetElasticity>))                                      \
    F("arbiterGetFriction", JSB_cpArbiterGetFriction, (Function<&c62::cpArbiterGetFriction>))                                            \
    F("arbiterTotalKE", JSB_cpArbiterTotalKE, (Function<&c62::cpArbiterTotalKE>))                                                        \
    /* Arbiter functions: (arbiter) -> vect */                                                                                           \
    F("arbiterGetSurfaceVelocity", JSB_cpArbiterGetSurfaceVelocity, (Function<&c62::cpArbiterGetSurfaceVelocity>))                       \
    F("arbiterTotalImpulse", JSB_cpArbiterTotalImpulse, (Function<&c62::cpArbiterTotalImpulse>))                                         \
    F("arbiterTotalImpulseWithFriction", JSB_cpArbiterTotalImpulseWithFriction, (Function<&c62::cpArbiterTotalImpulseWithFriction>))     \
    /* Arbiter functions: (arbiter) -> undefined */                                                                                      \
    F("arbiterIgnore", JSB_cpArbiterIgnore, (Function<&c62::cpArbiterIgnore>))                                                           \
    /* Arbiter functions: (arbiter, int contact index) -> number */                                                                      \
    F("arbiterGetDepth", JSB_cpArbiterGetDepth, (Function<&c62::cpArbiterGetDepth>))                                                     \
    /* Arbiter functions: (arbiter, int contact index) -> vect */                                                                        \
    F("arbiterGetNormal", JSB_cpArbiterGetNormal, (Function<&c62::cpArbiterGetNormal>))                                                  \
    F("arbiterGetPoint", JSB_cpArbiterGetPoint, (Function<&c62::cpArbiterGetPoint>))                                                     \
    /* Arbiter functions: (arbiter, number) -> undefined */                                                                              \
    F("arbiterSetElasticity", JSB_cpArbiterSetElasticity, (Function<&c62::cpArbiterSetElasticity>))                                      \
    F("arbiterSetFriction", JSB_cpArbiterSetFriction, (Function<&c62::cpArbiterSetFriction>))                                            \
    /* Arbiter functions: (arbiter, vect) -> undefined */                                                                                \
    F("arbiterSetSurfaceVelocity", JSB_cpArbiterSetSurfaceVelocity, (Function<&c62::cpArbiterSetSurfaceVelocity>))                       \
    /* Body functions: () -> handle of a new static body */                                                                              \
    F("bodyNewStatic", JSB_cpBodyNewStatic, (Function<&c62::cpBodyNewStatic>))                                                           \
    /* Body functions: (number, number) -> handle of a new body */                                                                       \
    F("bodyNew", JSB_cpBodyNew, (Function<&c62::cpBodyNew>))                                                                             \
    /* Body functions: (body, number, number) -> handle of the body */                                                                   \
    F("bodyInit", JSB_cpBodyInit, (Function<&c62::cpBodyInit>))                                                                          \
    /* Body functions: (body) -> handle of the body */                                                                                   \
    F("bodyInitStatic", JSB_cpBodyInitStatic, (Function<&c62::cpBodyInitStatic>))                                                        \
    /* Body functions: (body) -> handle of its space, 0 when it has none */                                                              \
    F("bodyGetSpace", JSB_cpBodyGetSpace, (Function<&c62::cpBodyGetSpace>))                                                              \
    /* Body functions: (body) -> flag */                                                                                                 \
    F("bodyIsRogue", JSB_cpBodyIsRogue, (Function<&c62::cpBodyIsRogue>))                                                                 \
    F("bodyIsSleeping", JSB_cpBodyIsSleeping, (Function<&c62::cpBodyIsSleeping>))                                                        \
    F("bodyIsStatic", JSB_cpBodyIsStatic, (Function<&c62::cpBodyIsStatic>))                                                              \
    /* Body functions: (body) -> number */                                                                                               \
    F("bodyGetAngVel", JSB_cpBodyGetAngVel, (Function<&c62::cpBodyGetAngVel>))                                                           \
    F("bodyGetAngVelLimit", JSB_cpBodyGetAngVelLimit, (Function<&c62::cpBodyGetAngVelLimit>))                                            \
    F("bodyGetAngle", JSB_cpBodyGetAngle, (Function<&c62::cpBodyGetAngle>))                                                              \
    F("bodyGetMass", JSB_cpBodyGetMass, (Function<&c62::cpBodyGetMass>))                                                                 \
    F("bodyGetMoment", JSB_cpBodyGetMoment, (Function<&c62::cpBodyGetMoment>))                                                           \
    F("bodyGetTorque", JSB_cpBodyGetTorque, (Function<&c62::cpBodyGetTorque>))                                                           \
    F("bodyGetVelLimit", JSB_cpBodyGetVelLimit, (Function<&c62::cpBodyGetVelLimit>))                                                     \
    F("bodyKineticEnergy", JSB_cpBodyKineticEnergy, (Function<&c62::cpBodyKineticEnergy>))                                               \
    /* Body functions: (body) -> vect */                                                                                                 \
    F("bodyGetForce", JSB_cpBodyGetForce, (Function<&c62::cpBodyGetForce>))                                                              \
    F("bodyGetPos", JSB_cpBodyGetPos, (Function<&c62::cpBodyGetPos>))                                                                    \
    F("bodyGetRot", JSB_cpBodyGetRot, (Function<&c62::cpBodyGetRot>))                                                                    \
    F("bodyGetVel", JSB_cpBodyGetVel, (Function<&c62::cpBodyGetVel>))                                                                    \
    /* Body functions: (body) -> undefined */                                                                                            \
    F("bodyActivate", JSB_cpBodyActivate, (Function<&c62::cpBodyActivate>))                                                              \
    F("bodyDestroy", JSB_cpBodyDestroy, (Function<&c62::cpBodyDestroy>))                                                                 \
    F("bodyFree", JSB_cpBodyFree, (Function<&freeBody>))                                                                                 \
    F("bodyResetForces", JSB_cpBodyResetForces, (Function<&c62::cpBodyResetForces>))                                                     \
    F("bodySleep", JSB_cpBodySleep, (Function<&c62::cpBodySleep>))                                                                       \
    /* Body functions: (body, shape) -> undefined */                                                                                     \
    F("bodyActivateStatic", JSB_cpBodyActivateStatic, (Function<&c62::cpBodyActivateStatic>))                                            \
    /* Body functions: (body, body) -> undefined */                                                                                      \
    F("bodySleepWithGroup", JSB_cpBodySleepWithGroup, (Function<&c62::cpBodySleepWithGroup>))                                            \
    /* Body functions: (body, number) -> undefined */                                                                                    \
    F("bodySetAngVel", JSB_cpBodySetAngVel, (Function<&c62::cpBodySetAngVel>))                                                           \
    F("bodySetAngVelLimit", JSB_cpBodySetAngVelLimit, (Function<&c62::cpBodySetAngVelLimit>))                                            \
    F("bodySetAngle", JSB_cpBodySetAngle, (Function<&c62::cpBodySetAngle>))                                                              \
    F("bodySetMass", JSB_cpBodySetMass, (Function<&c62::cpBodySetMass>))                                                                 \
    F("bodySetMoment", JSB_cpBodySetMoment, (Function<&c62::cpBodySetMoment>))                                                           \
    F("bodySetTorque", JSB_cpBodySetTorque, (Function<&c62::cpBodySetTorque>))                                                           \
    F("bodySetVelLimit", JSB_cpBodySetVelLimit, (Function<&c62::cpBodySetVelLimit>))                                                     \
    F("bodyUpdatePosition", JSB_cpBodyUpdatePosition, (Function<&c62::cpBodyUpdatePosition>))                                            \
    /* Body functions: (body, vect) -> undefined */                                                                                      \
    F("bodySetForce", JSB_cpBodySetForce, (Function<&c62::cpBodySetForce>))                                                              \
    F("bodySetPos", JSB_cpBodySetPos, (Function<&c62::cpBodySetPos>))                                                                    \
    F("bodySetVel", JSB_cpBodySetVel, (Function<&c62::cpBodySetVel>))                                                                    \
    /* Body functions: (body, vect) -> vect */                                                                                           \
    F("bodyGetVelAtLocalPoint", JSB_cpBodyGetVelAtLocalPoint, (Function<&c62::cpBodyGetVelAtLocalPoint>))                                \
    F("bodyGetVelAtWorldPoint", JSB_cpBodyGetVelAtWorldPoint, (Function<&c62::cpBodyGetVelAtWorldPoint>))                                \
    F("bodyLocal2World", JSB_cpBodyLocal2World, (Function<&c62::cpBodyLocal2World>))                                                     \
    F("bodyWorld2Local", JSB_cpBodyWorld2Local, (Function<&c62::cpBodyWorld2Local>))                                                     \
    /* Body functions: (body, vect, vect) -> undefined */                                                                                \
    F("bodyApplyForce", JSB_cpBodyApplyForce, (Function<&c62::cpBodyApplyForce>))                                                        \
    F("bodyApplyImpulse", JSB_cpBodyApplyImpulse, (Function<&c62::cpBodyApplyImpulse>))                                                  \
    /* Body functions: (body, vect, number, number) -> undefined */                                                                      \
    F("bodyUpdateVelocity", JSB_cpBodyUpdateVelocity, (Function<&c62::cpBodyUpdateVelocity>))                                            \
    /* Shape functions: (body, number, number) -> handle of a new shape */                                                               \
    F("boxShapeNew", JSB_cpBoxShapeNew, (Function<&c62::cpBoxShapeNew>))                                                                 \
    /* Shape functions: (body, bb) -> handle of a new shape */                                                                           \
    F("boxShapeNew2", JSB_cpBoxShapeNew2, (Function<&c62::cpBoxShapeNew2>))                                                              \
    /* Shape functions: (body, number, vect) -> handle of a new shape */                                                                 \
    F("circleShapeNew", JSB_cpCircleShapeNew, (Function<&c62::cpCircleShapeNew>))                                                        \
    /* Shape functions: (body, vect, vect, number) -> handle of a new shape */                                                           \
    F("segmentShapeNew", JSB_cpSegmentShapeNew, (Function<&c62::cpSegmentShapeNew>))                                                     \
    /* Shape functions: (shape) -> handle of its body or space, 0 when none */                                                           \
    F("shapeGetBody", JSB_cpShapeGetBody, (Function<&c62::cpShapeGetBody>))                                                              \
    F("shapeGetSpace", JSB_cpShapeGetSpace, (Function<&c62::cpShapeGetSpace>))                                                           \
    /* Shape functions: (shape) -> bb */                                                                                                 \
    F("shapeCacheBB", JSB_cpShapeCacheBB, (Function<&c62::cpShapeCacheBB>))                                                              \
    F("shapeGetBB", JSB_cpShapeGetBB, (Function<&c62::cpShapeGetBB>))                                                                    \
    /* Shape functions: (shape) -> flag */                                                                                               \
    F("shapeGetSensor", JSB_cpShapeGetSensor, (Function<&c62::cpShapeGetSensor>))                                                        \
    /* Shape functions: (shape) -> int */                                                                                                \
    F("polyShapeGetNumVerts", JSB_cpPolyShapeGetNumVerts, (Function<&c62::cpPolyShapeGetNumVerts>))                                      \
    /* Shape functions: (shape) -> number */                                                                                             \
    F("circleShapeGetRadius", JSB_cpCircleShapeGetRadius, (Function<&c62::cpCircleShapeGetRadius>))                                      \
    F("segmentShapeGetRadius", JSB_cpSegmentShapeGetRadius, (Function<&c62::cpSegmentShapeGetRadius>))                                   \
    F("shapeGetElasticity", JSB_cpShapeGetElasticity, (Function<&c62::cpShapeGetElasticity>))                                            \
    F("shapeGetFriction", JSB_cpShapeGetFriction, (Function<&c62::cpShapeGetFriction>))                                                  \
    /* Shape functions: (shape) -> unsigned */                                                                                           \
    F("shapeGetCollisionType", JSB_cpShapeGetCollisionType, (Function<&c62::cpShapeGetCollisionType>))                                   \
    F("shapeGetGroup", JSB_cpShapeGetGroup, (Function<&c62::cpShapeGetGroup>))                                                           \
    F("shapeGetLayers", JSB_cpShapeGetLayers, (Function<&c62::cpShapeGetLayers>))                                                        \
    /* Shape functions: (shape) -> vect */                                                                                               \
    F("circleShapeGetOffset", JSB_cpCircleShapeGetOffset, (Function<&c62::cpCircleShapeGetOffset>))                                      \
    F("segmentShapeGetA", JSB_cpSegmentShapeGetA, (Function<&c62::cpSegmentShapeGetA>))                                                  \
    F("segmentShapeGetB", JSB_cpSegmentShapeGetB, (Function<&c62::cpSegmentShapeGetB>))                                                  \
    F("segmentShapeGetNormal", JSB_cpSegmentShapeGetNormal, (Function<&c62::cpSegmentShapeGetNormal>))                                   \
    F("shapeGetSurfaceVelocity", JSB_cpShapeGetSurfaceVelocity, (Function<&c62::cpShapeGetSurfaceVelocity>))                             \
    /* Shape functions: (shape) -> undefined */                                                                                          \
    F("shapeDestroy", JSB_cpShapeDestroy, (Function<&destroyShape>))                                                                     \
    F("shapeFree", JSB_cpShapeFree, (Function<&freeShape>))                                                                              \
    /* Shape functions: (shape, body) -> undefined */                                                                                    \
    F("shapeSetBody", JSB_cpShapeSetBody, (Function<&c62::cpShapeSetBody>))                                                              \
    /* Shape functions: (shape, int) -> undefined */                                                                                     \
    F("shapeSetSensor", JSB_cpShapeSetSensor, (Function<&c62::cpShapeSetSensor>))                                                        \
    /* Shape functions: (shape, int vertex index) -> vect */                                                                             \
    F("polyShapeGetVert", JSB_cpPolyShapeGetVert, (Function<&c62::cpPolyShapeGetVert>))                                                  \
    /* Shape functions: (shape, number) -> undefined */                                                                                  \
    F("shapeSetElasticity", JSB_cpShapeSetElasticity, (Function<&c62::cpShapeSetElasticity>))                                            \
    F("shapeSetFriction", JSB_cpShapeSetFriction, (Function<&c62::cpShapeSetFriction>))                                                  \
    /* Shape functions: (shape, uint) -> undefined */                                                                                    \
    F("shapeSetLayers", JSB_cpShapeSetLayers, (Function<&c62::cpShapeSetLayers>))                                                        \
    /* Shape functions: (shape, tag) -> undefined */                                                                                     \
    F("shapeSetCollisionType", JSB_cpShapeSetCollisionType, (Function<&c62::cpShapeSetCollisionType>))                                   \
    F("shapeSetGroup", JSB_cpShapeSetGroup, (Function<&c62::cpShapeSetGroup>))                                                           \
    /* Shape functions: (shape, vect) -> flag */                                                                                         \
    F("shapePointQuery", JSB_cpShapePointQuery, (Function<&c62::cpShapePointQuery>))                                                     \
    /* Shape functions: (shape, vect) -> undefined */                                                                                    \
    F("shapeSetSurfaceVelocity", JSB_cpShapeSetSurfaceVelocity, (Function<&c62::cpShapeSetSurfaceVelocity>))                             \
    /* Shape functions: (shape, vect, vect) -> bb */                                                                                     \
    F("shapeUpdate", JSB_cpShapeUpdate, (Function<&c62::cpShapeUpdate>))                                                                 \
    /* Shape functions: (shape, vect, vect) -> undefined */                                                                              \
    F("segmentShapeSetNeighbors", JSB_cpSegmentShapeSetNeighbors, (Function<&c62::cpSegmentShapeSetNeighbors>))                          \
    /* Constraint functions common to all joints: (constraint) -> handle of a body */                                                    \
    F("constraintGetA", JSB_cpConstraintGetA, (Function<&c62::cpConstraintGetA>))                                                        \
    F("constraintGetB", JSB_cpConstraintGetB, (Function<&c62::cpConstraintGetB>))                                                        \
    /* Constraint functions common to all joints: (constraint) -> handle of its space, 0 when none */                                    \
    F("constraintGetSpace", JSB_cpConstraintGetSpace, (Function<&c62::cpConstraintGetSpace>))                                            \
    /* Constraint functions common to all joints: (constraint) -> number */                                                              \
    F("constraintGetErrorBias", JSB_cpConstraintGetErrorBias, (Function<&c62::cpConstraintGetErrorBias>))                                \
    F("constraintGetImpulse", JSB_cpConstraintGetImpulse, (Function<&c62::cpConstraintGetImpulse>))                                      \
    F("constraintGetMaxBias", JSB_cpConstraintGetMaxBias, (Function<&c62::cpConstraintGetMaxBias>))                                      \
    F("constraintGetMaxForce", JSB_cpConstraintGetMaxForce, (Function<&c62::cpConstraintGetMaxForce>))                                   \
    /* Constraint functions common to all joints: (constraint) -> undefined */                                                           \
    F("constraintActivateBodies", JSB_cpConstraintActivateBodies, (Function<&c62::cpConstraintActivateBodies>))                          \
    F("constraintDestroy", JSB_cpConstraintDestroy, (Function<&c62::cpConstraintDestroy>))                                               \
    F("constraintFree", JSB_cpConstraintFree, (Function<&freeConstraint>))                                                               \
    /* Constraint functions common to all joints: (constraint, number) -> undefined */                                                   \
    F("constraintSetErrorBias", JSB_cpConstraintSetErrorBias, (Function<&c62::cpConstraintSetErrorBias>))                                \
    F("constraintSetMaxBias", JSB_cpConstraintSetMaxBias, (Function<&c62::cpConstraintSetMaxBias>))                                      \
    F("constraintSetMaxForce", JSB_cpConstraintSetMaxForce, (Function<&c62::cpConstraintSetMaxForce>))                                   \
    /* Joint creation: (body, body, number) */                                                                                           \
    F("simpleMotorNew", JSB_cpSimpleMotorNew, (Function<&c62::cpSimpleMotorNew>))                                                        \
    /* Joint creation: (body, body, number, number) */                                                                                   \
    F("gearJointNew", JSB_cpGearJointNew, (Function<&c62::cpGearJointNew>))                                                              \
    F("ratchetJointNew", JSB_cpRatchetJointNew, (Function<&c62::cpRatchetJointNew>))                                                     \
    F("rotaryLimitJointNew", JSB_cpRotaryLimitJointNew, (Function<&c62::cpRotaryLimitJointNew>))                                         \
    /* Joint creation: (body, body, vect) or (body, body, vect, vect) */                                                                 \
    F("pivotJointNew", JSB_cpPivotJointNew, (FunctionPair<Function<&c62::cpPivotJointNew>, Function<&c62::cpPivotJointNew2>>))           \
    /* Joint creation: (body, body, vect, vect) */                                                                                       \
    F("pinJointNew", JSB_cpPinJointNew, (Function<&c62::cpPinJointNew>))                                                                 \
    F("pivotJointNew2", JSB_cpPivotJointNew2, (Function<&c62::cpPivotJointNew2>))                                                        \
    /* Joint creation: (body, body, number, number, number) */                                                                           \
    F("dampedRotarySpringNew", JSB_cpDampedRotarySpringNew, (Function<&c62::cpDampedRotarySpringNew>))                                   \
    /* Joint creation: (body, body, vect, vect, vect) */                                                                                 \
    F("grooveJointNew", JSB_cpGrooveJointNew, (Function<&c62::cpGrooveJointNew>))                                                        \
    /* Joint creation: (body, body, vect, vect, number, number) */                                                                       \
    F("slideJointNew", JSB_cpSlideJointNew, (Function<&c62::cpSlideJointNew>))                                                           \
    /* Joint creation: (body, body, vect, vect, number, number, number) */                                                               \
    F("dampedSpringNew", JSB_cpDampedSpringNew, (Function<&c62::cpDampedSpringNew>))                                                     \
    /* Space functions: () -> handle of a new space */                                                                                   \
    F("spaceNew", JSB_cpSpaceNew, (Function<&c62::cpSpaceNew>))                                                                          \
    /* Space functions: (space) -> handle of the space */                                                                                \
    F("spaceInit", JSB_cpSpaceInit, (Function<&c62::cpSpaceInit>))                                                                       \
    /* Space functions: (space) -> handle of its static body */                                                                          \
    F("spaceGetStaticBody", JSB_cpSpaceGetStaticBody, (Function<&c62::cpSpaceGetStaticBody>))                                            \
    /* Space functions: (space, body), (space, constraint), (space, shape), (space, shape) -> handle of the added object */              \
    F("spaceAddBody", JSB_cpSpaceAddBody, (Function<&c62::cpSpaceAddBody>))                                                              \
    F("spaceAddConstraint", JSB_cpSpaceAddConstraint, (Function<&c62::cpSpaceAddConstraint>))                                            \
    F("spaceAddShape", JSB_cpSpaceAddShape, (Function<&c62::cpSpaceAddShape>))                                                           \
    F("spaceAddStaticShape", JSB_cpSpaceAddStaticShape, (Function<&c62::cpSpaceAddStaticShape>))                                         \
    /* Space functions: (space, vect point, uint layers, tag group) -> handle of the first shape found, null when none */                \
    H("spacePointQueryFirst", JSB_cpSpacePointQueryFirst, 4)                                                                             \
    /* Space functions: (space) -> flag */                                                                                               \
    F("spaceGetEnableContactGraph", JSB_cpSpaceGetEnableContactGraph, (Function<&c62::cpSpaceGetEnableContactGraph>))                    \
    F("spaceIsLocked", JSB_cpSpaceIsLocked, (Function<&c62::cpSpaceIsLocked>))                                                           \
    /* Space functions: (space) -> int */                                                                                                \
    F("spaceGetIterations", JSB_cpSpaceGetIterations, (Function<&c62::cpSpaceGetIterations>))                                            \
    /* Space functions: (space) -> number */                                                                                             \
    F("spaceGetCollisionBias", JSB_cpSpaceGetCollisionBias, (Function<&c62::cpSpaceGetCollisionBias>))                                   \
    F("spaceGetCollisionSlop", JSB_cpSpaceGetCollisionSlop, (Function<&c62::cpSpaceGetCollisionSlop>))                                   \
    F("spaceGetCurrentTimeStep", JSB_cpSpaceGetCurrentTimeStep, (Function<&c62::cpSpaceGetCurrentTimeStep>))                             \
    F("spaceGetDamping", JSB_cpSpaceGetDamping, (Function<&c62::cpSpaceGetDamping>))                                                     \
    F("spaceGetIdleSpeedThreshold", JSB_cpSpaceGetIdleSpeedThreshold, (Function<&c62::cpSpaceGetIdleSpeedThreshold>))                    \
    F("spaceGetSleepTimeThreshold", JSB_cpSpaceGetSleepTimeThreshold, (Function<&c62::cpSpaceGetSleepTimeThreshold>))                    \
    /* Space functions: (space) -> unsigned */                                                                                           \
    F("spaceGetCollisionPersistence", JSB_cpSpaceGetCollisionPersistence, (Function<&c62::cpSpaceGetCollisionPersistence>))              \
    /* Space functions: (space) -> vect */                                                                                               \
    F("spaceGetGravity", JSB_cpSpaceGetGravity, (Function<&c62::cpSpaceGetGravity>))                                                     \
    /* Space functions: (space) -> undefined */                                                                                          \
    F("spaceDestroy", JSB_cpSpaceDestroy, (Function<&freeSpace>))                                                                        \
    F("spaceFree", JSB_cpSpaceFree, (Function<&freeSpace>))                                                                              \
    F("spaceReindexStatic", JSB_cpSpaceReindexStatic, (Function<&c62::cpSpaceReindexStatic>))                                            \
    /* Space functions: (space, body), (space, constraint), (space, shape) -> flag */                                                    \
    F("spaceContainsBody", JSB_cpSpaceContainsBody, (Function<&c62::cpSpaceContainsBody>))                                               \
    F("spaceContainsConstraint", JSB_cpSpaceContainsConstraint, (Function<&c62::cpSpaceContainsConstraint>))                             \
    F("spaceContainsShape", JSB_cpSpaceContainsShape, (Function<&c62::cpSpaceContainsShape>))                                            \
    /* Space functions: (space, shape) -> undefined */                                                                                   \
    F("spaceActivateShapesTouchingShape", JSB_cpSpaceActivateShapesTouchingShape, (Function<&c62::cpSpaceActivateShapesTouchingShape>))  \
    F("spaceReindexShape", JSB_cpSpaceReindexShape, (Function<&c62::cpSpaceReindexShape>))                                               \
    F("spaceRemoveShape", JSB_cpSpaceRemoveShape, (Function<&removeShape>))                                                              \
    F("spaceRemoveStaticShape", JSB_cpSpaceRemoveStaticShape, (Function<&removeShape>))                                                  \
    /* Space functions: (space, body) -> undefined */                                                                                    \
    F("spaceReindexShapesForBody", JSB_cpSpaceReindexShapesForBody, (Function<&c62::cpSpaceReindexShapesForBody>))                       \
    F("spaceRemoveBody", JSB_cpSpaceRemoveBody, (Function<&removeBody>))                                                                 \
    /* Space functions: (space, constraint) -> undefined */                                                                              \
    F("spaceRemoveConstraint", JSB_cpSpaceRemoveConstraint, (Function<&removeConstraint>))                                               \
    /* Space functions: (space, int) -> undefined */                                                                                     \
    F("spaceSetEnableContactGraph", JSB_cpSpaceSetEnableContactGraph, (Function<&c62::cpSpaceSetEnableContactGraph>))                    \
    F("spaceSetIterations", JSB_cpSpaceSetIterations, (Function<&c62::cpSpaceSetIterations>))                                            \
    /* Space functions: (space, number) -> undefined */                                                                                  \
    F("spaceSetCollisionBias", JSB_cpSpaceSetCollisionBias, (Function<&c62::cpSpaceSetCollisionBias>))                                   \
    F("spaceSetCollisionSlop", JSB_cpSpaceSetCollisionSlop, (Function<&c62::cpSpaceSetCollisionSlop>))                                   \
    F("spaceSetDamping", JSB_cpSpaceSetDamping, (Function<&c62::cpSpaceSetDamping>))                                                     \
    F("spaceSetIdleSpeedThreshold", JSB_cpSpaceSetIdleSpeedThreshold, (Function<&c62::cpSpaceSetIdleSpeedThreshold>))                    \
    F("spaceSetSleepTimeThreshold", JSB_cpSpaceSetSleepTimeThreshold, (Function<&c62::cpSpaceSetSleepTimeThreshold>))                    \
    F("spaceStep", JSB_cpSpaceStep, (Function<&c62::cpSpaceStep>))                                                                       \
    /* Space functions: (space, uint) -> undefined */                                                                                    \
    F("spaceSetCollisionPersistence", JSB_cpSpaceSetCollisionPersistence, (Function<&c62::cpSpaceSetCollisionPersistence>))              \
    /* Space functions: (space, vect) -> undefined */                                                                                    \
    F("spaceSetGravity", JSB_cpSpaceSetGravity, (Function<&c62::cpSpaceSetGravity>))                                                     \
    /* Space functions: (space, number, int) -> undefined */                                                                             \
    F("spaceUseSpatialHash", JSB_cpSpaceUseSpatialHash, (Function<&c62::cpSpaceUseSpatialHash>))                                         \
    /* Vector functions: (number) -> vect */                                                                                             \
    F("vforangle", JSB_cpvforangle, (Function<&c62::cpvforangle>))                                                                       \
    /* Vector functions: (vect) -> number */                                                                                             \
    F("vlength", JSB_cpvlength, (Function<&c62::cpvlength>))                                                                             \
    F("vlengthsq", JSB_cpvlengthsq, (Function<&c62::cpvlengthsq>))                                                                       \
    F("vtoangle", JSB_cpvtoangle, (Function<&c62::cpvtoangle>))                                                                          \
    /* Vector functions: (vect) -> vect */                                                                                               \
    F("vneg", JSB_cpvneg, (Function<&c62::cpvneg>))                                                                                      \
    F("vnormalize", JSB_cpvnormalize, (Function<&c62::cpvnormalize>))                                                                    \
    F("vnormalize_safe", JSB_cpvnormalize_safe, (Function<&c62::cpvnormalize_safe>))                                                     \
    F("vperp", JSB_cpvperp, (Function<&c62::cpvperp>))                                                                                   \
    F("vrperp", JSB_cpvrperp, (Function<&c62::cpvrperp>))                                                                                \
    /* Vector functions: (vect, number) -> vect */                                                                                       \
    F("vclamp", JSB_cpvclamp, (Function<&c62::cpvclamp>))                                                                                \
    F("vmult", JSB_cpvmult, (Function<&c62::cpvmult>))                                                                                   \
    /* Vector functions: (vect, vect) -> number */                                                                                       \
    F("vcross", JSB_cpvcross, (Function<&c62::cpvcross>))                                                                                \
    F("vdist", JSB_cpvdist, (Function<&c62::cpvdist>))                                                                                   \
    F("vdistsq", JSB_cpvdistsq, (Function<&c62::cpvdistsq>))                                                                             \
    F("vdot", JSB_cpvdot, (Function<&c62::cpvdot>))                                                                                      \
    /* Vector functions: (vect, vect) -> flag */                                                                                         \
    F("veql", JSB_cpveql, (Function<&c62::cpveql>))                                                                                      \
    /* Vector functions: (vect, vect) -> vect */                                                                                         \
    F("vadd", JSB_cpvadd, (Function<&c62::cpvadd>))                                                                                      \
    F("vproject", JSB_cpvproject, (Function<&c62::cpvproject>))                                                                          \
    F("vrotate", JSB_cpvrotate, (Function<&c62::cpvrotate>))                                                                             \
    F("vsub", JSB_cpvsub, (Function<&c62::cpvsub>))                                                                                      \
    F("vunrotate", JSB_cpvunrotate, (Function<&c62::cpvunrotate>))                                                                       \
    /* Vector functions: (vect, vect, number) -> flag */                                                                                 \
    F("vnear", JSB_cpvnear, (Function<&c62::cpvnear>))                                                                                   \
    /* Vector functions: (vect, vect, number) -> vect */                                                                                 \
    F("vlerp", JSB_cpvlerp, (Function<&c62::cpvlerp>))                                                                                   \
    F("vlerpconst", JSB_cpvlerpconst, (Function<&c62::cpvlerpconst>))                                                                    \
    F("vslerp", JSB_cpvslerp, (Function<&c62::cpvslerp>))                                                                                \
    F("vslerpconst", JSB_cpvslerpconst, (Function<&c62::cpvslerpconst>))                                                                 \
    /* Scalar functions: (number) -> number */                                                                                           \
    F("fabs", JSB_cpfabs, (Function<&c62::cpfabs>))                                                                                      \
    F("fclamp01", JSB_cpfclamp01, (Function<&c62::cpfclamp01>))                                                                          \
    /* Scalar functions: (number, number) -> number */                                                                                   \
    F("fmax", JSB_cpfmax, (Function<&c62::cpfmax>))                                                                                      \
    F("fmin", JSB_cpfmin, (Function<&c62::cpfmin>))                                                                                      \
    /* Scalar functions: (number, number, number) -> number */                                                                           \
    F("fclamp", JSB_cpfclamp, (Function<&c62::cpfclamp>))                                                                                \
    F("flerp", JSB_cpflerp, (Function<&c62::cpflerp>))                                                                                   \
    F("flerpconst", JSB_cpflerpconst, (Function<&c62::cpflerpconst>))                                                                    \
    /* Bounding-box functions: (number, number, number, number) -> bb */                                                                 \
    F("bBNew", JSB_cpBBNew, (Function<&c62::cpBBNew>))                                                                                   \
    /* Bounding-box functions: (vect, number) -> bb */                                                                                   \
    F("bBNewForCircle", JSB_cpBBNewForCircle, (Function<&c62::cpBBNewForCircle>))                                                        \
    /* Bounding-box functions: (bb) -> number */                                                                                         \
    F("bBArea", JSB_cpBBArea, (Function<&c62::cpBBArea>))                                                                                \
    /* Bounding-box functions: (bb, bb) -> bb */                                                                                         \
    F("bBMerge", JSB_cpBBMerge, (Function<&c62::cpBBMerge>))                                                                             \
    /* Bounding-box functions: (bb, bb) -> number */                                                                                     \
    F("bBMergedArea", JSB_cpBBMergedArea, (Function<&c62::cpBBMergedArea>))                                                              \
    /* Bounding-box functions: (bb, bb) -> flag */                                                                                       \
    F("bBContainsBB", JSB_cpBBContainsBB, (Function<&c62::cpBBContainsBB>))                                                              \
    F("bBIntersects", JSB_cpBBIntersects, (Function<&c62::cpBBIntersects>))                                                              \
    /* Bounding-box functions: (bb, vect) -> bb */                                                                                       \
    F("bBExpand", JSB_cpBBExpand, (Function<&c62::cpBBExpand>))                                                                          \
    /* Bounding-box functions: (bb, vect) -> flag */                                                                                     \
    F("bBContainsVect", JSB_cpBBContainsVect, (Function<&c62::cpBBContainsVect>))                                                        \
    /* Bounding-box functions: (bb, vect) -> vect */                                                                                     \
    F("bBClampVect", JSB_cpBBClampVect, (Function<&c62::cpBBClampVect>))                                                                 \
    F("bBWrapVect", JSB_cpBBWrapVect, (Function<&c62::cpBBWrapVect>))                                                                    \
    /* Bounding-box functions: (bb, vect, vect) -> flag */                                                                               \
    F("bBIntersectsSegment", JSB_cpBBIntersectsSegment, (Function<&c62::cpBBIntersectsSegment>))                                         \
    /* Bounding-box functions: (bb, vect, vect) -> number */                                                                             \
    F("bBSegmentQuery", JSB_cpBBSegmentQuery, (Function<&c62::cpBBSegmentQuery>))                                                        \
    /* Mass and area formulas: (number, number) -> number */                                                                             \
    F("areaForCircle", JSB_cpAreaForCircle, (Function<&c62::cpAreaForCircle>))                                                           \
    /* Mass and area formulas: (vect, vect, number) -> number */                                                                         \
    F("areaForSegment", JSB_cpAreaForSegment, (Function<&c62::cpAreaForSegment>))                                                        \
    /* Mass and area formulas: (number, number, number) -> number */                                                                     \
    F("momentForBox", JSB_cpMomentForBox, (Function<&c62::cpMomentForBox>))                                                              \
    /* Mass and area formulas: (number, bb) -> number */                                                                                 \
    F("momentForBox2", JSB_cpMomentForBox2, (Function<&c62::cpMomentForBox2>))                                                           \
    /* Mass and area formulas: (number, number, number, vect) -> number */                                                               \
    F("momentForCircle", JSB_cpMomentForCircle, (Function<&c62::cpMomentForCircle>))                                                     \
    /* Mass and area formulas: (number, vect, vect) -> number */                                                                         \
    F("momentForSegment", JSB_cpMomentForSegment, (Function<&c62::cpMomentForSegment>))                                                  \
    /* Joint properties: (constraint of the kind) -> the property / (constraint of the kind, the property) -> undefined */               \
    F("dampedRotarySpringGetDamping", JSB_cpDampedRotarySpringGetDamping, (Function<&c62::cpDampedRotarySpringGetDamping>))              \
    F("dampedRotarySpringGetRestAngle", JSB_cpDampedRotarySpringGetRestAngle, (Function<&c62::cpDampedRotarySpringGetRestAngle>))        \
    F("dampedRotarySpringGetStiffness", JSB_cpDampedRotarySpringGetStiffness, (Function<&c62::cpDampedRotarySpringGetStiffness>))        \
    F("dampedRotarySpringSetDamping", JSB_cpDampedRotarySpringSetDamping, (Function<&c62::cpDampedRotarySpringSetDamping>))              \
    F("dampedRotarySpringSetRestAngle", JSB_cpDampedRotarySpringSetRestAngle, (Function<&c62::cpDampedRotarySpringSetRestAngle>))        \
    F("dampedRotarySpringSetStiffness", JSB_cpDampedRotarySpringSetStiffness, (Function<&c62::cpDampedRotarySpringSetStiffness>))        \
    F("dampedSpringGetAnchr1", JSB_cpDampedSpringGetAnchr1, (Function<&c62::cpDampedSpringGetAnchr1>))                                   \
    F("dampedSpringGetAnchr2", JSB_cpDampedSpringGetAnchr2, (Function<&c62::cpDampedSpringGetAnchr2>))                                   \
    F("dampedSpringGetDamping", JSB_cpDampedSpringGetDamping, (Function<&c62::cpDampedSpringGetDamping>))                                \
    F("dampedSpringGetRestLength", JSB_cpDampedSpringGetRestLength, (Function<&c62::cpDampedSpringGetRestLength>))                       \
    F("dampedSpringGetStiffness", JSB_cpDampedSpringGetStiffness, (Function<&c62::cpDampedSpringGetStiffness>))                          \
    F("dampedSpringSetAnchr1", JSB_cpDampedSpringSetAnchr1, (Function<&c62::cpDampedSpringSetAnchr1>))                                   \
    F("dampedSpringSetAnchr2", JSB_cpDampedSpringSetAnchr2, (Function<&c62::cpDampedSpringSetAnchr2>))                                   \
    F("dampedSpringSetDamping", JSB_cpDampedSpringSetDamping, (Function<&c62::cpDampedSpringSetDamping>))                                \
    F("dampedSpringSetRestLength", JSB_cpDampedSpringSetRestLength, (Function<&c62::cpDampedSpringSetRestLength>))                       \
    F("dampedSpringSetStiffness", JSB_cpDampedSpringSetStiffness, (Function<&c62::cpDampedSpringSetStiffness>))                          \
    F("gearJointGetPhase", JSB_cpGearJointGetPhase, (Function<&c62::cpGearJointGetPhase>))                                               \
    F("gearJointGetRatio", JSB_cpGearJointGetRatio, (Function<&c62::cpGearJointGetRatio>))                                               \
    F("gearJointSetPhase", JSB_cpGearJointSetPhase, (Function<&c62::cpGearJointSetPhase>))                                               \
    F("gearJointSetRatio", JSB_cpGearJointSetRatio, (Function<&c62::cpGearJointSetRatio>))                                               \
    F("grooveJointGetAnchr2", JSB_cpGrooveJointGetAnchr2, (Function<&c62::cpGrooveJointGetAnchr2>))                                      \
    F("grooveJointGetGrooveA", JSB_cpGrooveJointGetGrooveA, (Function<&c62::cpGrooveJointGetGrooveA>))                                   \
    F("grooveJointGetGrooveB", JSB_cpGrooveJointGetGrooveB, (Function<&c62::cpGrooveJointGetGrooveB>))                                   \
    F("grooveJointSetAnchr2", JSB_cpGrooveJointSetAnchr2, (Function<&c62::cpGrooveJointSetAnchr2>))                                      \
    F("grooveJointSetGrooveA", JSB_cpGrooveJointSetGrooveA, (Function<&c62::cpGrooveJointSetGrooveA>))                                   \
    F("grooveJointSetGrooveB", JSB_cpGrooveJointSetGrooveB, (Function<&c62::cpGrooveJointSetGrooveB>))                                   \
    F("pinJointGetAnchr1", JSB_cpPinJointGetAnchr1, (Function<&c62::cpPinJointGetAnchr1>))                                               \
    F("pinJointGetAnchr2", JSB_cpPinJointGetAnchr2, (Function<&c62::cpPinJointGetAnchr2>))                                               \
    F("pinJointGetDist", JSB_cpPinJointGetDist, (Function<&c62::cpPinJointGetDist>))                                                     \
    F("pinJointSetAnchr1", JSB_cpPinJointSetAnchr1, (Function<&c62::cpPinJointSetAnchr1>))                                               \
    F("pinJointSetAnchr2", JSB_cpPinJointSetAnchr2, (Function<&c62::cpPinJointSetAnchr2>))                                               \
    F("pinJointSetDist", JSB_cpPinJointSetDist, (Function<&c62::cpPinJointSetDist>))                                                     \
    F("pivotJointGetAnchr1", JSB_cpPivotJointGetAnchr1, (Function<&c62::cpPivotJointGetAnchr1>))                                         \
    F("pivotJointGetAnchr2", JSB_cpPivotJointGetAnchr2, (Function<&c62::cpPivotJointGetAnchr2>))                                         \
    F("pivotJointSetAnchr1", JSB_cpPivotJointSetAnchr1, (Function<&c62::cpPivotJointSetAnchr1>))                                         \
    F("pivotJointSetAnchr2", JSB_cpPivotJointSetAnchr2, (Function<&c62::cpPivotJointSetAnchr2>))                                         \
    F("ratchetJointGetAngle", JSB_cpRatchetJointGetAngle, (Function<&c62::cpRatchetJointGetAngle>))                                      \
    F("ratchetJointGetPhase", JSB_cpRatchetJointGetPhase, (Function<&c62::cpRatchetJointGetPhase>))                                      \
    F("ratchetJointGetRatchet", JSB_cpRatchetJointGetRatchet, (Function<&c62::cpRatchetJointGetRatchet>))                                \
    F("ratchetJointSetAngle", JSB_cpRatchetJointSetAngle, (Function<&c62::cpRatchetJointSetAngle>))                                      \
    F("ratchetJointSetPhase", JSB_cpRatchetJointSetPhase, (Function<&c62::cpRatchetJointSetPhase>))                                      \
    F("ratchetJointSetRatchet", JSB_cpRatchetJointSetRatchet, (Function<&c62::cpRatchetJointSetRatchet>))                                \
    F("rotaryLimitJointGetMax", JSB_cpRotaryLimitJointGetMax, (Function<&c62::cpRotaryLimitJointGetMax>))                                \
    F("rotaryLimitJointGetMin", JSB_cpRotaryLimitJointGetMin, (Function<&c62::cpRotaryLimitJointGetMin>))                                \
    F("rotaryLimitJointSetMax", JSB_cpRotaryLimitJointSetMax, (Function<&c62::cpRotaryLimitJointSetMax>))                                \
    F("rotaryLimitJointSetMin", JSB_cpRotaryLimitJointSetMin, (Function<&c62::cpRotaryLimitJointSetMin>))                                \
    F("simpleMotorGetRate", JSB_cpSimpleMotorGetRate, (Function<&c62::cpSimpleMotorGetRate>))                                            \
    F("simpleMotorSetRate", JSB_cpSimpleMotorSetRate, (Function<&c62::cpSimpleMotorSetRate>))                                            \
    F("slideJointGetAnchr1", JSB_cpSlideJointGetAnchr1, (Function<&c62::cpSlideJointGetAnchr1>))                                         \
    F("slideJointGetAnchr2", JSB_cpSlideJointGetAnchr2, (Function<&c62::cpSlideJointGetAnchr2>))                                         \
    F("slideJointGetMax", JSB_cpSlideJointGetMax, (Function<&c62::cpSlideJointGetMax>))                                                  \
    F("slideJointGetMin", JSB_cpSlideJointGetMin, (Function<&c62::cpSlideJointGetMin>))                                                  \
    F("slideJointSetAnchr1", JSB_cpSlideJointSetAnchr1, (Function<&c62::cpSlideJointSetAnchr1>))                                         \
    F("slideJointSetAnchr2", JSB_cpSlideJointSetAnchr2, (Function<&c62::cpSlideJointSetAnchr2>))                                         \
    F("slideJointSetMax", JSB_cpSlideJointSetMax, (Function<&c62::cpSlideJointSetMax>))                                                  \
    F("slideJointSetMin", JSB_cpSlideJointSetMin, (Function<&c62::cpSlideJointSetMin>))                                                  \
    /* Library-wide calls: () -> undefined */                                                                                            \
    F("initChipmunk", JSB_cpInitChipmunk, (Function<&c62::cpInitChipmunk>))                                                              \
    F("resetShapeIdCounter", JSB_cpResetShapeIdCounter, (Function<&c62::cpResetShapeIdCounter>))

// Defines the natives of the F rows at global scope, ahead of the spec array that refers to them.
// The H row goes through JSB_CP_NO_WRAPPER and has its native written out below; turning it into
// an F row without deleting that function would define JSB_cpSpacePointQueryFirst twice. Two F
// rows with the same wrapper name fail here in the same way. No semicolon is needed, as each
// expansion ends with a function's closing brace. The line must stay below the helpers above,
// whose addresses rows such as bodyFree and spaceRemoveBody take.
JSB_CP_FUNCTIONS(JSB_CP_FUNCTION_WRAPPER, JSB_CP_NO_WRAPPER)

// spacePointQueryFirst gives null, not 0, when no shape is at the point.
bool JSB_cpSpacePointQueryFirst(JSContext* cx, unsigned argc, JS::Value* vp) {
    // A native written by hand needs a site of its own, because the generated ones live inside
    // their functions. The name is typed out here and not made from the function's name by the
    // macro, so a renamed function needs this string changed as well. __LINE__ is this very line,
    // unlike in the generated natives, which share the line of the table's expansion.
    static constexpr jsb::WrapperSite site{"JSB_cpSpacePointQueryFirst", functionsUnit, __LINE__};
    // args is a view over vp and not a copy. Function::call below gets the same vp and leaves its
    // return value there, so args.rval() reads that value afterwards and can replace it in place.
    // The arguments themselves are not looked at in this function: their count and conversion are
    // left to Function::call.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // Uses the same path as a generated native, so the arguments are treated just as an F row
    // would treat them and only the result is reworked. On false the native returns at once: to
    // the engine that means the call failed, and the return slot then holds no result worth
    // testing. The false has to be passed on, since returning true would present the failed call
    // as a success.
    if (!Function<&c62::cpSpacePointQueryFirst>::call(cx, argc, vp, site)) return false;
    // A found shape's handle passes through unchanged while 0 becomes null: a result of 4096 stays
    // 4096. isNumber is asked first because toNumber may be used only on a numeric value, and a
    // result of another type is left as it is. Rows such as bodyGetSpace, shapeGetSpace and
    // constraintGetSpace keep 0 for "none", so a script that tests with === has to compare with
    // null here and with 0 there.
    if (args.rval().isNumber() && args.rval().toNumber() == 0) args.rval().setNull();
    // Finding no shape counts as success: the script gets null and no error is raised.
    return true;
}

namespace jsb::physics {

// 6.2 released a polygon's storage (its vertices) and nothing of the other
// shapes: a polygon goes as one freed by handle does.
void destroyShape(cpShape* shape) {
    // For a polygon the call is the same as shapeFree: its handle is spent afterwards, and the
    // script has nothing left to free. For a shape of another kind, such as a circle or a segment,
    // it does nothing and reports nothing; that shape keeps its handle and still has to be let go
    // through shapeFree. A pointer that isLiveKind does not accept is not passed on to freeShape
    // either. The test must come first, because freeShape itself makes no distinction between
    // kinds.
    if (c62::isLiveKind(shape, c62::Kind::PolyShape)) freeShape(shape);
}

// The second expansion of the table makes one entry of each row, F and H alike, so
// spacePointQueryFirst stands among the generated functions in row order. The rows follow one
// another without a separator, so each spec macro has to bring its own trailing comma. JS_FS_END
// must stay last: the engine walks such an array until it meets the end mark and is given no
// count. The array's size follows from the table, so a new row needs no change here.
const JSFunctionSpec generatedFunctions[] = {JSB_CP_FUNCTIONS(JSB_CP_GENERATED_SPEC, JSB_CP_HANDWRITTEN_SPEC) JS_FS_END};

} // namespace jsb::physics
