// The "cp" classes: one table per class, parents first.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace {

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Turns a kind into a plain function, because the accepts member of PhysicsClass is a bare pointer
// that receives nothing but the handle. It is stricter than the family checks: the handle of a
// live PinJoint passes isLiveConstraint, but isLiveOf for PivotJoint refuses it, and thisRecord
// then reports badArguments. JSB_CP_JOINT builds the kind from the class name, so a new joint
// needs an enumerator of exactly that name in c62::Kind, besides its entry in JSB_CP_CLASSES.
template <c62::Kind K>
bool isLiveOf(void* handle) {
    // Asks the adapter afresh each time and keeps no result, so the same handle can pass in one
    // call and be refused in a later one once its structure is gone.
    return c62::isLiveKind(handle, K);
}

} // namespace

using jsb::physics::Constructor;
using jsb::physics::Field;
using jsb::physics::Method;

// ---- Base ----
#define JSB_CP_BASE_FUNCTIONS(F, H) \
    H("getHandle", JSB_cpBase_getHandle, 0) H("setHandle", JSB_cpBase_setHandle, 1)
// Base is the root that Constraint, Arbiter, Space, Body and Shape name as parent, so isOfClass
// accepts their objects where a Base is wanted, and they inherit getHandle and setHandle. The
// query results and SplittingPlane have a null parent and stay outside that chain. The null after
// acceptsAny is the release: finalizing a Base object unregisters and detaches it but frees no
// structure. In the function lists of this table, an F row wraps a library function through the
// Method template, while an H row names a handwritten native and states its argument count.
JSB_CP_DEFINE_CLASS(Base, "Base", nullptr, acceptsAny, nullptr, JSB_cpBase_constructor, JSB_CP_BASE_FUNCTIONS,
                    JSB_CP_NO_PROPERTIES)

// ---- Constraint and the joints ----
#define JSB_CP_NO_ROWS(F, H)
JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Constraint)
JSB_CP_DEFINE_CLASS(Constraint, "Constraint", &JSB_cpBase_class, isLiveConstraint, releaseConstraint,
                    JSB_cpConstraint_constructor, JSB_CP_NO_ROWS, JSB_CP_NO_PROPERTIES)

#define JSB_CP_JOINT(Class, NewFunction)                                                                      \
    JSB_CP_DEFINE_CONSTRUCTOR(Class, (Constructor<&c62::NewFunction>))                                         \
    JSB_CP_DEFINE_CLASS(Class, #Class, &JSB_cpConstraint_class, isLiveOf<c62::Kind::Class>, releaseConstraint, \
                        JSB_cp##Class##_constructor, JSB_CP_NO_ROWS, JSB_CP_NO_PROPERTIES)
JSB_CP_JOINT(GrooveJoint, cpGrooveJointNew)
JSB_CP_JOINT(SimpleMotor, cpSimpleMotorNew)
JSB_CP_JOINT(PivotJoint, cpPivotJointNew)
JSB_CP_JOINT(PinJoint, cpPinJointNew)
JSB_CP_JOINT(SlideJoint, cpSlideJointNew)
JSB_CP_JOINT(GearJoint, cpGearJointNew)
JSB_CP_JOINT(DampedRotarySpring, cpDampedRotarySpringNew)
JSB_CP_JOINT(DampedSpring, cpDampedSpringNew)
JSB_CP_JOINT(RatchetJoint, cpRatchetJointNew)
JSB_CP_JOINT(RotaryLimitJoint, cpRotaryLimitJointNew)

// ---- Arbiter ----
#define JSB_CP_ARBITER_FUNCTIONS(F, H) \
    H("getBodies", JSB_cpArbiter_getBodies, 2) H("getShapes", JSB_cpArbiter_getShapes, 2)
JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Arbiter)
JSB_CP_DEFINE_CLASS(Arbiter, "Arbiter", &JSB_cpBase_class, isLiveArbiter, nullptr, JSB_cpArbiter_constructor,
                    JSB_CP_ARBITER_FUNCTIONS, JSB_CP_NO_PROPERTIES)

// ---- Space ----
#define JSB_CP_SPACE_FUNCTIONS(F, H)                                                                        \
    F("containsBody", JSB_cpSpace_containsBody, (Method<&c62::cpSpaceContainsBody>))                         \
    F("containsConstraint", JSB_cpSpace_containsConstraint, (Method<&c62::cpSpaceContainsConstraint>))       \
    F("containsShape", JSB_cpSpace_containsShape, (Method<&c62::cpSpaceContainsShape>))                      \
    F("getGravity", JSB_cpSpace_getGravity, (Method<&c62::cpSpaceGetGravity>))                               \
    F("getStaticBody", JSB_cpSpace_getStaticBody, (Method<&c62::cpSpaceGetStaticBody>))                      \
    F("isLocked", JSB_cpSpace_isLocked, (Method<&c62::cpSpaceIsLocked>))                                     \
    F("setGravity", JSB_cpSpace_setGravity, (Method<&c62::cpSpaceSetGravity>))                               \
    F("step", JSB_cpSpace_step, (Method<&c62::cpSpaceStep>))                                                 \
    H("addShape", JSB_cpSpace_addShape, 1)                                                                   \
    H("addCollisionHandler", JSB_cpSpace_addCollisionHandler, 6)                                             \
    H("setDefaultCollisionHandler", JSB_cpSpace_setDefaultCollisionHandler, 4)                               \
    H("addStaticShape", JSB_cpSpace_addStaticShape, 1)                                                       \
    H("removeConstraint", JSB_cpSpace_removeConstraint, 1)                                                   \
    H("removeBody", JSB_cpSpace_removeBody, 1)                                                               \
    H("removeCollisionHandler", JSB_cpSpace_removeCollisionHandler, 2)                                       \
    H("removeStaticShape", JSB_cpSpace_removeStaticShape, 1)                                                 \
    H("addConstraint", JSB_cpSpace_addConstraint, 1)                                                         \
    H("addBody", JSB_cpSpace_addBody, 1)                                                                     \
    H("removeShape", JSB_cpSpace_removeShape, 1)                                                             \
    H("pointQuery", JSB_cpSpace_pointQuery, 4)                                                               \
    H("nearestPointQuery", JSB_cpSpace_nearestPointQuery, 5)                                                 \
    H("segmentQuery", JSB_cpSpace_segmentQuery, 5)                                                           \
    H("bbQuery", JSB_cpSpace_bbQuery, 4)                                                                     \
    H("addPostStepCallback", JSB_cpSpace_addPostStepCallback, 1)
JSB_CP_DEFINE_CONSTRUCTOR(Space, (Constructor<&c62::cpSpaceNew>))
JSB_CP_DEFINE_CLASS(Space, "Space", &JSB_cpBase_class, isLiveSpace, releaseSpace, JSB_cpSpace_constructor,
                    JSB_CP_SPACE_FUNCTIONS, JSB_CP_NO_PROPERTIES)

// ---- Body ----
#define JSB_CP_BODY_FUNCTIONS(F, H)                                                \
    F("getPos", JSB_cpBody_getPos, (Method<&c62::cpBodyGetPos>))                    \
    F("getSpace", JSB_cpBody_getSpace, (Method<&c62::cpBodyGetSpace>))              \
    F("getVel", JSB_cpBody_getVel, (Method<&c62::cpBodyGetVel>))                    \
    F("setPos", JSB_cpBody_setPos, (Method<&c62::cpBodySetPos>))                    \
    F("setVel", JSB_cpBody_setVel, (Method<&c62::cpBodySetVel>))                    \
    H("getUserData", JSB_cpBody_getUserData, 0)                                     \
    H("setUserData", JSB_cpBody_setUserData, 1)                                     \
    H("eachShape", JSB_cpBody_eachShape, 1)                                         \
    H("eachConstraint", JSB_cpBody_eachConstraint, 1)                               \
    H("eachArbiter", JSB_cpBody_eachArbiter, 1)
JSB_CP_DEFINE_CLASS(Body, "Body", &JSB_cpBase_class, isLiveBody, releaseBody, JSB_cpBody_constructor,
                    JSB_CP_BODY_FUNCTIONS, JSB_CP_NO_PROPERTIES)

// ---- Shape and its kinds ----
#define JSB_CP_SHAPE_FUNCTIONS(F, H)                                                                   \
    F("getBody", JSB_cpShape_getBody, (Method<&c62::cpShapeGetBody>))                                   \
    F("getCollisionType", JSB_cpShape_getCollisionType, (Method<&c62::cpShapeGetCollisionType>))        \
    F("getSpace", JSB_cpShape_getSpace, (Method<&c62::cpShapeGetSpace>))                                \
    F("setCollisionType", JSB_cpShape_setCollisionType, (Method<&c62::cpShapeSetCollisionType>))        \
    F("setElasticity", JSB_cpShape_setElasticity, (Method<&c62::cpShapeSetElasticity>))                 \
    F("setFriction", JSB_cpShape_setFriction, (Method<&c62::cpShapeSetFriction>))                       \
    F("setGroup", JSB_cpShape_setGroup, (Method<&c62::cpShapeSetGroup>))                                \
    F("setLayers", JSB_cpShape_setLayers, (Method<&c62::cpShapeSetLayers>))
JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Shape)
JSB_CP_DEFINE_CLASS(Shape, "Shape", &JSB_cpBase_class, isLiveShape, releaseShape, JSB_cpShape_constructor,
                    JSB_CP_SHAPE_FUNCTIONS, JSB_CP_NO_PROPERTIES)

JSB_CP_DEFINE_CONSTRUCTOR(CircleShape, (Constructor<&c62::cpCircleShapeNew>))
JSB_CP_DEFINE_CLASS(CircleShape, "CircleShape", &JSB_cpShape_class, isLiveOf<c62::Kind::CircleShape>, releaseShape,
                    JSB_cpCircleShape_constructor, JSB_CP_NO_ROWS, JSB_CP_NO_PROPERTIES)
JSB_CP_DEFINE_CONSTRUCTOR(SegmentShape, (Constructor<&c62::cpSegmentShapeNew>))
JSB_CP_DEFINE_CLASS(SegmentShape, "SegmentShape", &JSB_cpShape_class, isLiveOf<c62::Kind::SegmentShape>,
                    releaseShape, JSB_cpSegmentShape_constructor, JSB_CP_NO_ROWS, JSB_CP_NO_PROPERTIES)
JSB_CP_DEFINE_CLASS(PolyShape, "PolyShape", &JSB_cpShape_class, isLiveOf<c62::Kind::PolyShape>, releaseShape,
                    JSB_cpPolyShape_constructor, JSB_CP_NO_ROWS, JSB_CP_NO_PROPERTIES)

// ---- Query results and splitting planes ----
#define JSB_CP_SEGMENT_QUERY_PROPERTIES(P)                                                       \
    P("shape", (Field<&c62::cpSegmentQueryInfo::shape, JSB_cpSegmentQueryInfo_class>::get))       \
    P("t", (Field<&c62::cpSegmentQueryInfo::t, JSB_cpSegmentQueryInfo_class>::get))               \
    P("n", (Field<&c62::cpSegmentQueryInfo::n, JSB_cpSegmentQueryInfo_class>::get))
JSB_CP_DEFINE_CLASS(SegmentQueryInfo, "SegmentQueryInfo", nullptr, acceptsAny, releaseSegmentQueryInfo, nullptr,
                    JSB_CP_NO_ROWS, JSB_CP_SEGMENT_QUERY_PROPERTIES)

#define JSB_CP_NEAREST_QUERY_PROPERTIES(P)                                                               \
    P("shape", (Field<&c62::cpNearestPointQueryInfo::shape, JSB_cpNearestPointQueryInfo_class>::get))     \
    P("p", (Field<&c62::cpNearestPointQueryInfo::p, JSB_cpNearestPointQueryInfo_class>::get))             \
    P("d", (Field<&c62::cpNearestPointQueryInfo::d, JSB_cpNearestPointQueryInfo_class>::get))
JSB_CP_DEFINE_CLASS(NearestPointQueryInfo, "NearestPointQueryInfo", nullptr, acceptsAny,
                    releaseNearestPointQueryInfo, nullptr, JSB_CP_NO_ROWS, JSB_CP_NEAREST_QUERY_PROPERTIES)

JSB_CP_DEFINE_CLASS(SplittingPlane, "SplittingPlane", nullptr, acceptsAny, nullptr, nullptr, JSB_CP_NO_ROWS,
                    JSB_CP_NO_PROPERTIES)
