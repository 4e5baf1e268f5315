// "Space": the world that holds bodies, shapes and constraints and steps them.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Gives scripts the physics world: they configure it, add bodies, shapes and constraints, then
// call step repeatedly. Plain settings and queries are generated from Chipmunk functions under F;
// adding, removing and calls that take script callbacks go through native functions named under H,
// with their argument counts. Chipmunk locks the space during a step, so a callback that wants to
// add or remove something defers it with addPostStepCallback. Damping is the share of velocity
// kept per second: 0.9 over a step of 0.5 leaves about 0.949.
#define JSB_CP_SPACE_FUNCTIONS(F, H) \
    F("activateShapesTouchingShape", JSB_cpSpace_activateShapesTouchingShape, (Method<&c62::cpSpaceActivateShapesTouchingShape>))  \
    F("containsBody", JSB_cpSpace_containsBody, (Method<&c62::cpSpaceContainsBody>))                                               \
    F("containsConstraint", JSB_cpSpace_containsConstraint, (Method<&c62::cpSpaceContainsConstraint>))                             \
    F("containsShape", JSB_cpSpace_containsShape, (Method<&c62::cpSpaceContainsShape>))                                            \
    H("destroy", JSB_cpSpace_destroy, 0)                                                                                           \
    F("getCollisionBias", JSB_cpSpace_getCollisionBias, (Method<&c62::cpSpaceGetCollisionBias>))                                   \
    F("getCollisionPersistence", JSB_cpSpace_getCollisionPersistence, (Method<&c62::cpSpaceGetCollisionPersistence>))              \
    F("getCollisionSlop", JSB_cpSpace_getCollisionSlop, (Method<&c62::cpSpaceGetCollisionSlop>))                                   \
    F("getCurrentTimeStep", JSB_cpSpace_getCurrentTimeStep, (Method<&c62::cpSpaceGetCurrentTimeStep>))                             \
    F("getDamping", JSB_cpSpace_getDamping, (Method<&c62::cpSpaceGetDamping>))                                                     \
    F("getEnableContactGraph", JSB_cpSpace_getEnableContactGraph, (Method<&c62::cpSpaceGetEnableContactGraph>))                    \
    F("getGravity", JSB_cpSpace_getGravity, (Method<&c62::cpSpaceGetGravity>))                                                     \
    F("getIdleSpeedThreshold", JSB_cpSpace_getIdleSpeedThreshold, (Method<&c62::cpSpaceGetIdleSpeedThreshold>))                    \
    F("getIterations", JSB_cpSpace_getIterations, (Method<&c62::cpSpaceGetIterations>))                                            \
    F("getSleepTimeThreshold", JSB_cpSpace_getSleepTimeThreshold, (Method<&c62::cpSpaceGetSleepTimeThreshold>))                    \
    F("getStaticBody", JSB_cpSpace_getStaticBody, (Method<&c62::cpSpaceGetStaticBody>))                                            \
    F("init", JSB_cpSpace_init, (Method<&c62::cpSpaceInit>))                                                                       \
    F("isLocked", JSB_cpSpace_isLocked, (Method<&c62::cpSpaceIsLocked>))                                                           \
    F("pointQueryFirst", JSB_cpSpace_pointQueryFirst, (Method<&c62::cpSpacePointQueryFirst>))                                      \
    F("reindexShape", JSB_cpSpace_reindexShape, (Method<&c62::cpSpaceReindexShape>))                                               \
    F("reindexShapesForBody", JSB_cpSpace_reindexShapesForBody, (Method<&c62::cpSpaceReindexShapesForBody>))                       \
    F("reindexStatic", JSB_cpSpace_reindexStatic, (Method<&c62::cpSpaceReindexStatic>))                                            \
    F("setCollisionBias", JSB_cpSpace_setCollisionBias, (Method<&c62::cpSpaceSetCollisionBias>))                                   \
    F("setCollisionPersistence", JSB_cpSpace_setCollisionPersistence, (Method<&c62::cpSpaceSetCollisionPersistence>))              \
    F("setCollisionSlop", JSB_cpSpace_setCollisionSlop, (Method<&c62::cpSpaceSetCollisionSlop>))                                   \
    F("setDamping", JSB_cpSpace_setDamping, (Method<&c62::cpSpaceSetDamping>))                                                     \
    F("setEnableContactGraph", JSB_cpSpace_setEnableContactGraph, (Method<&c62::cpSpaceSetEnableContactGraph>))                    \
    F("setGravity", JSB_cpSpace_setGravity, (Method<&c62::cpSpaceSetGravity>))                                                     \
    F("setIdleSpeedThreshold", JSB_cpSpace_setIdleSpeedThreshold, (Method<&c62::cpSpaceSetIdleSpeedThreshold>))                    \
    F("setIterations", JSB_cpSpace_setIterations, (Method<&c62::cpSpaceSetIterations>))                                            \
    F("setSleepTimeThreshold", JSB_cpSpace_setSleepTimeThreshold, (Method<&c62::cpSpaceSetSleepTimeThreshold>))                    \
    F("step", JSB_cpSpace_step, (Method<&c62::cpSpaceStep>))                                                                       \
    F("useSpatialHash", JSB_cpSpace_useSpatialHash, (Method<&c62::cpSpaceUseSpatialHash>))                                         \
    H("addShape", JSB_cpSpace_addShape, 1)                                                                                         \
    H("addCollisionHandler", JSB_cpSpace_addCollisionHandler, 6)                                                                   \
    H("setDefaultCollisionHandler", JSB_cpSpace_setDefaultCollisionHandler, 4)                                                     \
    H("addStaticShape", JSB_cpSpace_addStaticShape, 1)                                                                             \
    H("removeConstraint", JSB_cpSpace_removeConstraint, 1)                                                                         \
    H("removeBody", JSB_cpSpace_removeBody, 1)                                                                                     \
    H("removeCollisionHandler", JSB_cpSpace_removeCollisionHandler, 2)                                                             \
    H("removeStaticShape", JSB_cpSpace_removeStaticShape, 1)                                                                       \
    H("addConstraint", JSB_cpSpace_addConstraint, 1)                                                                               \
    H("addBody", JSB_cpSpace_addBody, 1)                                                                                           \
    H("removeShape", JSB_cpSpace_removeShape, 1)                                                                                   \
    H("pointQuery", JSB_cpSpace_pointQuery, 4)                                                                                     \
    H("nearestPointQuery", JSB_cpSpace_nearestPointQuery, 5)                                                                       \
    H("segmentQuery", JSB_cpSpace_segmentQuery, 5)                                                                                 \
    H("bbQuery", JSB_cpSpace_bbQuery, 4)                                                                                           \
    H("addPostStepCallback", JSB_cpSpace_addPostStepCallback, 1)

// cpSpaceNew takes no arguments, so settings are made by calls on the new space. The traced form
// of the class macro adds traceSpace, through which the garbage collector learns of script values
// that the space refers to. A script value reachable only from native memory could otherwise be
// collected while still needed, so whoever makes the space hold a new kind of script value has to
// make sure traceSpace reaches it.
JSB_CP_DEFINE_CONSTRUCTOR(Space, (Constructor<&c62::cpSpaceNew>))
JSB_CP_DEFINE_TRACED_CLASS(Space, "Space", &JSB_cpBase_class, liveAs<cpSpace>, releaseSpace, traceSpace,
                           JSB_cpSpace_constructor, JSB_CP_SPACE_FUNCTIONS, JSB_CP_NO_PROPERTIES)
