// "Body": mass, position, velocity and forces of a rigid body.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds a rigid body: F rows wrap one Chipmunk function each, and H rows cover user data and the
// three walks over shapes, constraints and arbiters, where Chipmunk wants a C callback and a data
// pointer that no script value converts to directly. Some calls depend on each other: a force
// added by applyForce stays on the body until resetForces or setForce, and sleep needs a
// non-static body already in a space and must not run during a step. local2World and world2Local
// are inverses: for an unrotated body at (10, 5), local (1, 2) is world (11, 7).
#define JSB_CP_BODY_FUNCTIONS(F, H) \
    F("getAngVel", JSB_cpBody_getAngVel, (Method<&c62::cpBodyGetAngVel>))                             \
    F("getAngVelLimit", JSB_cpBody_getAngVelLimit, (Method<&c62::cpBodyGetAngVelLimit>))              \
    F("getAngle", JSB_cpBody_getAngle, (Method<&c62::cpBodyGetAngle>))                                \
    F("getForce", JSB_cpBody_getForce, (Method<&c62::cpBodyGetForce>))                                \
    F("getMass", JSB_cpBody_getMass, (Method<&c62::cpBodyGetMass>))                                   \
    F("getMoment", JSB_cpBody_getMoment, (Method<&c62::cpBodyGetMoment>))                             \
    F("getPos", JSB_cpBody_getPos, (Method<&c62::cpBodyGetPos>))                                      \
    F("getRot", JSB_cpBody_getRot, (Method<&c62::cpBodyGetRot>))                                      \
    F("getSpace", JSB_cpBody_getSpace, (Method<&c62::cpBodyGetSpace>))                                \
    F("getTorque", JSB_cpBody_getTorque, (Method<&c62::cpBodyGetTorque>))                             \
    F("getVel", JSB_cpBody_getVel, (Method<&c62::cpBodyGetVel>))                                      \
    F("getVelLimit", JSB_cpBody_getVelLimit, (Method<&c62::cpBodyGetVelLimit>))                       \
    F("isRogue", JSB_cpBody_isRogue, (Method<&c62::cpBodyIsRogue>))                                   \
    F("isSleeping", JSB_cpBody_isSleeping, (Method<&c62::cpBodyIsSleeping>))                          \
    F("isStatic", JSB_cpBody_isStatic, (Method<&c62::cpBodyIsStatic>))                                \
    F("kineticEnergy", JSB_cpBody_kineticEnergy, (Method<&c62::cpBodyKineticEnergy>))                 \
    F("setAngVel", JSB_cpBody_setAngVel, (Method<&c62::cpBodySetAngVel>))                             \
    F("setAngVelLimit", JSB_cpBody_setAngVelLimit, (Method<&c62::cpBodySetAngVelLimit>))              \
    F("setAngle", JSB_cpBody_setAngle, (Method<&c62::cpBodySetAngle>))                                \
    F("setForce", JSB_cpBody_setForce, (Method<&c62::cpBodySetForce>))                                \
    F("setMass", JSB_cpBody_setMass, (Method<&c62::cpBodySetMass>))                                   \
    F("setMoment", JSB_cpBody_setMoment, (Method<&c62::cpBodySetMoment>))                             \
    F("setPos", JSB_cpBody_setPos, (Method<&c62::cpBodySetPos>))                                      \
    F("setTorque", JSB_cpBody_setTorque, (Method<&c62::cpBodySetTorque>))                             \
    F("setVel", JSB_cpBody_setVel, (Method<&c62::cpBodySetVel>))                                      \
    F("setVelLimit", JSB_cpBody_setVelLimit, (Method<&c62::cpBodySetVelLimit>))                       \
    F("activate", JSB_cpBody_activate, (Method<&c62::cpBodyActivate>))                                \
    F("activateStatic", JSB_cpBody_activateStatic, (Method<&c62::cpBodyActivateStatic>))              \
    F("applyForce", JSB_cpBody_applyForce, (Method<&c62::cpBodyApplyForce>))                          \
    F("applyImpulse", JSB_cpBody_applyImpulse, (Method<&c62::cpBodyApplyImpulse>))                    \
    F("destroy", JSB_cpBody_destroy, (Method<&c62::cpBodyDestroy>))                                   \
    F("getVelAtLocalPoint", JSB_cpBody_getVelAtLocalPoint, (Method<&c62::cpBodyGetVelAtLocalPoint>))  \
    F("getVelAtWorldPoint", JSB_cpBody_getVelAtWorldPoint, (Method<&c62::cpBodyGetVelAtWorldPoint>))  \
    F("init", JSB_cpBody_init, (Method<&c62::cpBodyInit>))                                            \
    F("initStatic", JSB_cpBody_initStatic, (Method<&c62::cpBodyInitStatic>))                          \
    F("local2World", JSB_cpBody_local2World, (Method<&c62::cpBodyLocal2World>))                       \
    F("resetForces", JSB_cpBody_resetForces, (Method<&c62::cpBodyResetForces>))                       \
    F("sleep", JSB_cpBody_sleep, (Method<&c62::cpBodySleep>))                                         \
    F("sleepWithGroup", JSB_cpBody_sleepWithGroup, (Method<&c62::cpBodySleepWithGroup>))              \
    F("updatePosition", JSB_cpBody_updatePosition, (Method<&c62::cpBodyUpdatePosition>))              \
    F("updateVelocity", JSB_cpBody_updateVelocity, (Method<&c62::cpBodyUpdateVelocity>))              \
    F("world2Local", JSB_cpBody_world2Local, (Method<&c62::cpBodyWorld2Local>))                       \
    H("setUserData", JSB_cpBody_setUserData, 1)                                                       \
    H("getUserData", JSB_cpBody_getUserData, 0)                                                       \
    H("eachShape", JSB_cpBody_eachShape, 1)                                                           \
    H("eachConstraint", JSB_cpBody_eachConstraint, 1)                                                 \
    H("eachArbiter", JSB_cpBody_eachArbiter, 1)

// Shortcuts for single numbers, read-only because each setter is nullptr; changes go through
// setVel, setMass and setMoment. vx and vy use helpers that give one coordinate, since Chipmunk's
// own getter returns the whole vector: a velocity of (3, -4) reads as vx 3 and vy -4. m_inv and
// i_inv are the reciprocals the solver works with, so a mass of 4 reads as 0.25, and the infinite
// mass of a static body reads as 0.
#define JSB_CP_BODY_PROPERTIES(P) \
    P("vx", (Accessor<bodyVelocityX, JSB_cpBody_class>::get), (nullptr))                   \
    P("vy", (Accessor<bodyVelocityY, JSB_cpBody_class>::get), (nullptr))                   \
    P("m_inv", (Accessor<c62::cpBodyGetMassInverse, JSB_cpBody_class>::get), (nullptr))    \
    P("i_inv", (Accessor<c62::cpBodyGetMomentInverse, JSB_cpBody_class>::get), (nullptr))

// This is the traced form of the class macro, with traceBody as an extra slot after releaseBody.
// SpiderMonkey's collector does not look into native memory by itself, so a script value kept
// there is found only through a trace hook; switching to the plain macro would drop that hook.
// liveAs<cpBody> fills the slot where Base has acceptsAny, which makes this class stricter about
// its natives than its parent. The constructor has no defining macro here, unlike CircleShape's,
// so its declaration has to come from the headers above.
JSB_CP_DEFINE_TRACED_CLASS(Body, "Body", &JSB_cpBase_class, liveAs<cpBody>, releaseBody, traceBody,
                           JSB_cpBody_constructor, JSB_CP_BODY_FUNCTIONS, JSB_CP_BODY_PROPERTIES)
