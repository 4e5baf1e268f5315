#pragma once

// The Chipmunk 6.2 interface that the physics bindings call, over Debian's
// Chipmunk 7. Functions keep their 6.2 names and behaviour; where 7 would end
// the process (a debug build's assertions) the call is refused instead:
// it returns false or null and takeRefusal() says why. Nothing else in the
// program calls Chipmunk.

#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk.h>

#include <vector>

// The kinds of shape and joint, for functions that take only one kind.
struct cpCircleShape;
struct cpSegmentShape;
struct cpPolyShape;
struct cpPinJoint;
struct cpSlideJoint;
struct cpPivotJoint;
struct cpGrooveJoint;
struct cpDampedSpring;
struct cpDampedRotarySpring;
struct cpRotaryLimitJoint;
struct cpRatchetJoint;
struct cpGearJoint;
struct cpSimpleMotor;

namespace chipmunk62 {

using cpLayers = unsigned int;
constexpr cpLayers CP_ALL_LAYERS = ~0u;

struct cpSegmentQueryInfo {
    cpShape* shape;
    cpFloat t;
    cpVect n;
};

struct cpNearestPointQueryInfo {
    cpShape* shape;
    cpVect p;
    cpFloat d;
};

using cpCollisionBeginFunc = ::cpCollisionBeginFunc;
using cpCollisionPreSolveFunc = ::cpCollisionPreSolveFunc;
using cpCollisionPostSolveFunc = ::cpCollisionPostSolveFunc;
using cpCollisionSeparateFunc = ::cpCollisionSeparateFunc;
using cpSpacePointQueryFunc = void (*)(cpShape* shape, void* data);
using cpSpaceBBQueryFunc = void (*)(cpShape* shape, void* data);
using cpSpaceNearestPointQueryFunc = void (*)(cpShape* shape, cpFloat distance, cpVect point, void* data);
using cpSpaceSegmentQueryFunc = void (*)(cpShape* shape, cpFloat t, cpVect n, void* data);

// ---- spaces ----
cpSpace* cpSpaceNew();
// Every pair of shapes of the new space is heard to begin and end, under
// no handler of the caller's too (see endArbiter).
void hearPairsOf(cpSpace* space);
// Resets the space's collision handlers to Chipmunk's defaults, so that
// taking the space apart calls out to nobody.
void detachCollisionHandlers(cpSpace* space);
// Takes every member out of the space (members stay alive, sleeping or
// known only by handle alike) and frees it; what hung on its static body
// keeps no pointer to it. A space that a call in progress uses (its step, a
// query, an iteration, a member leaving it; see SpaceUse) is no longer live
// from now on and is taken apart when that call ends: false.
bool disposeSpace(cpSpace* space);
// Whether the space is locked or a call in progress uses it.
bool spaceInUse(cpSpace* space);
// Refused inside the space's own step, query or iteration, and for a step
// that is not finite (or beyond 1e300) while the space lets bodies sleep.
// A body in no space that a shape or joint of the space hangs on keeps what
// it touches awake and never sleeps, as in 6.2 (see StepGuard).
bool cpSpaceStep(cpSpace* space, cpFloat dt);
cpBool cpSpaceIsLocked(cpSpace* space);
cpBody* cpSpaceGetStaticBody(cpSpace* space);
cpVect cpSpaceGetGravity(cpSpace* space);
void cpSpaceSetGravity(cpSpace* space, cpVect gravity);
int cpSpaceGetIterations(cpSpace* space);
void cpSpaceSetIterations(cpSpace* space, int iterations);
cpFloat cpSpaceGetDamping(cpSpace* space);
void cpSpaceSetDamping(cpSpace* space, cpFloat damping);
cpFloat cpSpaceGetIdleSpeedThreshold(cpSpace* space);
void cpSpaceSetIdleSpeedThreshold(cpSpace* space, cpFloat threshold);
// The getter gives the threshold as it was set. A threshold of zero or less
// lets a body sleep once it was idle for a step; NaN is refused. Switching
// sleeping off (Infinity) wakes every sleeping body. Set inside the space's
// step, the threshold changes as the step ends.
cpFloat cpSpaceGetSleepTimeThreshold(cpSpace* space);
bool cpSpaceSetSleepTimeThreshold(cpSpace* space, cpFloat threshold);
cpFloat cpSpaceGetCollisionSlop(cpSpace* space);
void cpSpaceSetCollisionSlop(cpSpace* space, cpFloat slop);
cpFloat cpSpaceGetCollisionBias(cpSpace* space);
void cpSpaceSetCollisionBias(cpSpace* space, cpFloat bias);
unsigned int cpSpaceGetCollisionPersistence(cpSpace* space);
void cpSpaceSetCollisionPersistence(cpSpace* space, unsigned int persistence);
cpFloat cpSpaceGetCurrentTimeStep(cpSpace* space);
// Kept for 6.2's scripts; Chipmunk 7 always keeps the contact graph.
cpBool cpSpaceGetEnableContactGraph(cpSpace* space);
void cpSpaceSetEnableContactGraph(cpSpace* space, int enable);
// Sets every setting back to the defaults; refused for a space that holds
// anything or is locked.
cpSpace* cpSpaceInit(cpSpace* space);
// Releases the space's storage (its members leave first); the handle is no
// longer live.
void cpSpaceDestroy(cpSpace* space);
// The first shape that contains the point, or null.
cpShape* cpSpacePointQueryFirst(cpSpace* space, cpVect point, cpLayers layers, cpGroup group);
void cpSpaceActivateShapesTouchingShape(cpSpace* space, cpShape* shape);
// Refused while the space is locked.
bool cpSpaceReindexShape(cpSpace* space, cpShape* shape);
bool cpSpaceReindexShapesForBody(cpSpace* space, cpBody* body);
bool cpSpaceReindexStatic(cpSpace* space);
void cpSpaceUseSpatialHash(cpSpace* space, cpFloat dim, int count);

// Membership: each returns its argument, or null when refused. A body whose
// shapes or joints are in another space joins none; a body of negative mass
// or moment joins no space, nor do shapes on it.
cpBody* cpSpaceAddBody(cpSpace* space, cpBody* body);
cpShape* cpSpaceAddShape(cpSpace* space, cpShape* shape);
cpShape* cpSpaceAddStaticShape(cpSpace* space, cpShape* shape);
cpConstraint* cpSpaceAddConstraint(cpSpace* space, cpConstraint* constraint);
bool cpSpaceRemoveBody(cpSpace* space, cpBody* body);
bool cpSpaceRemoveShape(cpSpace* space, cpShape* shape);
bool cpSpaceRemoveStaticShape(cpSpace* space, cpShape* shape);
bool cpSpaceRemoveConstraint(cpSpace* space, cpConstraint* constraint);
cpBool cpSpaceContainsBody(cpSpace* space, cpBody* body);
cpBool cpSpaceContainsShape(cpSpace* space, cpShape* shape);
cpBool cpSpaceContainsConstraint(cpSpace* space, cpConstraint* constraint);

// Collision handlers: a null function keeps Chipmunk's default for its
// phase; removing one resets all four phases. The pair is unordered; the
// call-outs see the arbiter in the order of the latest registration.
void cpSpaceAddCollisionHandler(cpSpace* space, cpCollisionType a, cpCollisionType b, cpCollisionBeginFunc begin,
                                cpCollisionPreSolveFunc preSolve, cpCollisionPostSolveFunc postSolve,
                                cpCollisionSeparateFunc separate, void* data);
void cpSpaceRemoveCollisionHandler(cpSpace* space, cpCollisionType a, cpCollisionType b);
void cpSpaceSetDefaultCollisionHandler(cpSpace* space, cpCollisionBeginFunc begin, cpCollisionPreSolveFunc preSolve,
                                       cpCollisionPostSolveFunc postSolve, cpCollisionSeparateFunc separate,
                                       void* data);
// Runs at the end of the space's next step, query or iteration, once, after
// every call put off on the space before it (whatever key they share; see
// PhysicsPutOffCalls).
cpBool cpSpaceAddPostStepCallback(cpSpace* space, cpPostStepFunc func, void* key, void* data);

// Queries, with 6.2's layers and group.
void cpSpacePointQuery(cpSpace* space, cpVect point, cpLayers layers, cpGroup group, cpSpacePointQueryFunc func,
                       void* data);
void cpSpaceBBQuery(cpSpace* space, cpBB bb, cpLayers layers, cpGroup group, cpSpaceBBQueryFunc func, void* data);
void cpSpaceNearestPointQuery(cpSpace* space, cpVect point, cpFloat maxDistance, cpLayers layers, cpGroup group,
                              cpSpaceNearestPointQueryFunc func, void* data);
void cpSpaceSegmentQuery(cpSpace* space, cpVect start, cpVect end, cpLayers layers, cpGroup group,
                         cpSpaceSegmentQueryFunc func, void* data);
cpShape* cpSpaceSegmentQueryFirst(cpSpace* space, cpVect start, cpVect end, cpLayers layers, cpGroup group,
                                  cpSegmentQueryInfo* out);
cpShape* cpSpaceNearestPointQueryNearest(cpSpace* space, cpVect point, cpFloat maxDistance, cpLayers layers,
                                         cpGroup group, cpNearestPointQueryInfo* out);

void cpSpaceEachBody(cpSpace* space, cpSpaceBodyIteratorFunc func, void* data);
void cpSpaceEachShape(cpSpace* space, cpSpaceShapeIteratorFunc func, void* data);
void cpSpaceEachConstraint(cpSpace* space, cpSpaceConstraintIteratorFunc func, void* data);

// ---- bodies ----
// Any mass and moment, infinite and NaN included, as 6.2 took them.
cpBody* cpBodyNew(cpFloat mass, cpFloat moment);
cpBody* cpBodyNewStatic();
// Takes the body, its shapes and its constraints out of their space (after
// the step when the space is locked) and frees the body. A space's own
// static body goes only with its space: refused.
bool mayDisposeBody(cpBody* body);
bool disposeBody(cpBody* body);
// Shapes and constraints on a body that is about to go let go of it.
void orphanMembersOf(cpBody* body);
cpVect cpBodyGetPos(cpBody* body);
void cpBodySetPos(cpBody* body, cpVect pos);
cpVect cpBodyGetVel(cpBody* body);
void cpBodySetVel(cpBody* body, cpVect velocity);
cpFloat cpBodyGetAngle(cpBody* body);
void cpBodySetAngle(cpBody* body, cpFloat angle);
cpFloat cpBodyGetAngVel(cpBody* body);
void cpBodySetAngVel(cpBody* body, cpFloat angularVelocity);
cpVect cpBodyGetRot(cpBody* body);
cpFloat cpBodyGetMass(cpBody* body);
cpDataPointer cpBodyGetUserData(cpBody* body);
void cpBodySetUserData(cpBody* body, cpDataPointer data);
cpSpace* cpBodyGetSpace(cpBody* body);
cpBool cpBodyIsStatic(cpBody* body);
cpBool cpBodyIsRogue(cpBody* body);
// The shapes, constraints and arbiters the body had (in a space) when the
// iteration began that it still has when their turn comes: what the
// function frees or takes out meanwhile is never reached. Every space they
// are in is in use meanwhile, the body's own or not (a body outside the
// space of its shapes).
void cpBodyEachShape(cpBody* body, cpBodyShapeIteratorFunc func, void* data);
void cpBodyEachConstraint(cpBody* body, cpBodyConstraintIteratorFunc func, void* data);
void cpBodyEachArbiter(cpBody* body, cpBodyArbiterIteratorFunc func, void* data);

cpFloat cpBodyGetAngVelLimit(cpBody* body);
void cpBodySetAngVelLimit(cpBody* body, cpFloat limit);
cpFloat cpBodyGetVelLimit(cpBody* body);
void cpBodySetVelLimit(cpBody* body, cpFloat limit);
cpVect cpBodyGetForce(cpBody* body);
void cpBodySetForce(cpBody* body, cpVect force);
cpFloat cpBodyGetTorque(cpBody* body);
void cpBodySetTorque(cpBody* body, cpFloat torque);
cpFloat cpBodyGetMoment(cpBody* body);
cpFloat cpBodyGetMassInverse(cpBody* body);
cpFloat cpBodyGetMomentInverse(cpBody* body);
// Mass and moment must be positive (NaN is refused too); an infinite mass
// is refused while a space the body is in, or its shapes or joints are in,
// is stepping, and for a sleeping body while its space is locked. A joint
// that a change leaves without a solution sits out the step (see
// PhysicsJointSolvability).
bool cpBodySetMass(cpBody* body, cpFloat mass);
bool cpBodySetMoment(cpBody* body, cpFloat moment);
// A body in no space is not sleeping.
cpBool cpBodyIsSleeping(cpBody* body);
cpFloat cpBodyKineticEnergy(cpBody* body);
// Every call that wakes a body (these, the setters, forces) wakes a sleeping
// body whose space is locked (its step, a query, an iteration, a member
// leaving) as the lock ends (see wake()).
void cpBodyActivate(cpBody* body);
void cpBodyActivateStatic(cpBody* body, cpShape* filter);
// The force or impulse acts at the body's position plus the offset.
void cpBodyApplyForce(cpBody* body, cpVect force, cpVect offset);
void cpBodyApplyImpulse(cpBody* body, cpVect impulse, cpVect offset);
void cpBodyResetForces(cpBody* body);
// The body's storage stays; nothing is released.
void cpBodyDestroy(cpBody* body);
cpVect cpBodyGetVelAtLocalPoint(cpBody* body, cpVect point);
cpVect cpBodyGetVelAtWorldPoint(cpBody* body, cpVect point);
cpVect cpBodyLocal2World(cpBody* body, cpVect point);
cpVect cpBodyWorld2Local(cpBody* body, cpVect point);
// Re-initialises the body in place, whatever state it had (NaN, infinite);
// refused while it is in a space.
cpBody* cpBodyInit(cpBody* body, cpFloat mass, cpFloat moment);
cpBody* cpBodyInitStatic(cpBody* body);
// Refused for a body in no space, a static body, inside a step, and for a
// sleeping body put into another group (or none).
bool cpBodySleep(cpBody* body);
bool cpBodySleepWithGroup(cpBody* body, cpBody* group);
void cpBodyUpdatePosition(cpBody* body, cpFloat dt);
void cpBodyUpdateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);

// ---- shapes ----
// A shape's radius, offset, ends, vertices, box sides (or width and height)
// must be finite and within 1e9 of zero; each constructor refuses others
// with a message that names it.
cpShape* cpCircleShapeNew(cpBody* body, cpFloat radius, cpVect offset);
cpShape* cpSegmentShapeNew(cpBody* body, cpVect a, cpVect b, cpFloat radius);
// A convex clockwise polygon; anything else is refused with 6.2's message.
cpShape* cpPolyShapeNew(cpBody* body, int numVerts, const cpVect* verts, cpVect offset);
cpShape* cpBoxShapeNew(cpBody* body, cpFloat width, cpFloat height);
// Takes the shape out of its space (after the step when locked) and frees it.
void disposeShape(cpShape* shape);
cpBody* cpShapeGetBody(cpShape* shape);
cpSpace* cpShapeGetSpace(cpShape* shape);
cpCollisionType cpShapeGetCollisionType(cpShape* shape);
void cpShapeSetCollisionType(cpShape* shape, cpCollisionType type);
void cpShapeSetLayers(cpShape* shape, cpLayers layers);
void cpShapeSetGroup(cpShape* shape, cpGroup group);
void cpShapeSetElasticity(cpShape* shape, cpFloat elasticity);
void cpShapeSetFriction(cpShape* shape, cpFloat friction);
cpFloat cpShapeGetElasticity(cpShape* shape);
cpFloat cpShapeGetFriction(cpShape* shape);
cpGroup cpShapeGetGroup(cpShape* shape);
cpLayers cpShapeGetLayers(cpShape* shape);
cpBool cpShapeGetSensor(cpShape* shape);
void cpShapeSetSensor(cpShape* shape, int sensor);
cpVect cpShapeGetSurfaceVelocity(cpShape* shape);
void cpShapeSetSurfaceVelocity(cpShape* shape, cpVect velocity);
cpBB cpShapeGetBB(cpShape* shape);
// Writes the cached box, as 6.2's field was writable.
void cpShapeSetBB(cpShape* shape, cpBB box);
cpBB cpShapeCacheBB(cpShape* shape);
// The shape's box at the position and rotation vector given; refused (the
// shape unchanged) for a position beyond the bound above or a rotation with
// a part beyond -1 .. 1.
cpBB cpShapeUpdate(cpShape* shape, cpVect pos, cpVect rot);
// Refused while the shape is in a space.
bool cpShapeSetBody(cpShape* shape, cpBody* body);
cpBool cpShapePointQuery(cpShape* shape, cpVect point);
void cpShapeNearestPointQuery(cpShape* shape, cpVect point, cpNearestPointQueryInfo* out);
cpBool cpShapeSegmentQuery(cpShape* shape, cpVect a, cpVect b, cpSegmentQueryInfo* out);
// Whether the shape is in a space.
bool cpShapeActive(cpShape* shape);

cpVect cpCircleShapeGetOffset(cpCircleShape* shape);
cpFloat cpCircleShapeGetRadius(cpCircleShape* shape);
cpVect cpSegmentShapeGetA(cpSegmentShape* shape);
cpVect cpSegmentShapeGetB(cpSegmentShape* shape);
cpVect cpSegmentShapeGetNormal(cpSegmentShape* shape);
cpFloat cpSegmentShapeGetRadius(cpSegmentShape* shape);
void cpSegmentShapeSetNeighbors(cpSegmentShape* shape, cpVect prev, cpVect next);
cpVect cpSegmentShapeGetATangent(cpSegmentShape* shape);
cpVect cpSegmentShapeGetBTangent(cpSegmentShape* shape);
int cpPolyShapeGetNumVerts(cpPolyShape* shape);
// In the caller's order; refused (zero vector) outside 0 .. count - 1.
bool cpPolyShapeCheckVert(cpPolyShape* shape, int index);
cpVect cpPolyShapeGetVert(cpPolyShape* shape, int index);
// The edge planes in the caller's order: normal n, distance d.
struct cpSplittingPlane62 {
    cpVect n;
    cpFloat d;
};
std::vector<cpSplittingPlane62> cpPolyShapeGetPlanes(cpPolyShape* shape);

// ---- constraints ----
// A joint needs two bodies: 7 links a constraint into each body's list, and
// one on a single body corrupts that list (its removal, or freeing the
// space, then crashes). Every joint constructor refuses one.
bool joinsTwoBodies(const cpBody* a, const cpBody* b);
cpConstraint* cpPinJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2);
cpConstraint* cpSlideJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat min, cpFloat max);
cpConstraint* cpPivotJointNew(cpBody* a, cpBody* b, cpVect pivot);
cpConstraint* cpPivotJointNew2(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2);
cpConstraint* cpGrooveJointNew(cpBody* a, cpBody* b, cpVect grooveA, cpVect grooveB, cpVect anchr2);
cpConstraint* cpDampedSpringNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat restLength,
                                cpFloat stiffness, cpFloat damping);
cpConstraint* cpDampedRotarySpringNew(cpBody* a, cpBody* b, cpFloat restAngle, cpFloat stiffness, cpFloat damping);
cpConstraint* cpRotaryLimitJointNew(cpBody* a, cpBody* b, cpFloat min, cpFloat max);
cpConstraint* cpRatchetJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratchet);
cpConstraint* cpGearJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratio);
cpConstraint* cpSimpleMotorNew(cpBody* a, cpBody* b, cpFloat rate);
// Takes the constraint out of its space (after the step when locked) and frees it.
void disposeConstraint(cpConstraint* constraint);
void cpConstraintActivateBodies(cpConstraint* constraint);
void cpConstraintDestroy(cpConstraint* constraint);
cpFloat cpConstraintGetErrorBias(cpConstraint* constraint);
cpFloat cpConstraintGetImpulse(cpConstraint* constraint);
cpFloat cpConstraintGetMaxBias(cpConstraint* constraint);
cpFloat cpConstraintGetMaxForce(cpConstraint* constraint);
void cpConstraintSetErrorBias(cpConstraint* constraint, cpFloat value);
void cpConstraintSetMaxBias(cpConstraint* constraint, cpFloat value);
void cpConstraintSetMaxForce(cpConstraint* constraint, cpFloat value);
cpBody* cpConstraintGetA(cpConstraint* constraint);
cpBody* cpConstraintGetB(cpConstraint* constraint);
cpSpace* cpConstraintGetSpace(cpConstraint* constraint);

// The joints' own fields, read and written as 6.2 named them; a setter
// wakes both bodies first.
#define CHIPMUNK62_JOINT_FIELDS(X)                                                                             \
    X(DampedRotarySpring, Damping, cpFloat, damping) X(DampedRotarySpring, RestAngle, cpFloat, restAngle)      \
    X(DampedRotarySpring, Stiffness, cpFloat, stiffness) X(DampedSpring, Anchr1, cpVect, anchorA)              \
    X(DampedSpring, Anchr2, cpVect, anchorB) X(DampedSpring, Damping, cpFloat, damping)                        \
    X(DampedSpring, RestLength, cpFloat, restLength) X(DampedSpring, Stiffness, cpFloat, stiffness)            \
    X(GearJoint, Phase, cpFloat, phase) X(GrooveJoint, Anchr2, cpVect, anchorB)                                \
    X(GrooveJoint, GrooveA, cpVect, grv_a) X(GrooveJoint, GrooveB, cpVect, grv_b)                              \
    X(PinJoint, Anchr1, cpVect, anchorA) X(PinJoint, Anchr2, cpVect, anchorB) X(PinJoint, Dist, cpFloat, dist) \
    X(PivotJoint, Anchr1, cpVect, anchorA) X(PivotJoint, Anchr2, cpVect, anchorB)                              \
    X(RatchetJoint, Angle, cpFloat, angle) X(RatchetJoint, Phase, cpFloat, phase)                              \
    X(RatchetJoint, Ratchet, cpFloat, ratchet) X(RotaryLimitJoint, Max, cpFloat, max)                          \
    X(RotaryLimitJoint, Min, cpFloat, min) X(SimpleMotor, Rate, cpFloat, rate)                                 \
    X(SlideJoint, Anchr1, cpVect, anchorA) X(SlideJoint, Anchr2, cpVect, anchorB)                              \
    X(SlideJoint, Max, cpFloat, max) X(SlideJoint, Min, cpFloat, min)
#define CHIPMUNK62_DECLARE_JOINT_FIELD(Joint, Name, Type, field) \
    Type cp##Joint##Get##Name(cp##Joint* joint);                \
    void cp##Joint##Set##Name(cp##Joint* joint, Type value);
CHIPMUNK62_JOINT_FIELDS(CHIPMUNK62_DECLARE_JOINT_FIELD)
// The gear ratio keeps its inverse.
cpFloat cpGearJointGetRatio(cpGearJoint* joint);
void cpGearJointSetRatio(cpGearJoint* joint, cpFloat ratio);

// ---- arbiters ----
void cpArbiterGetShapes(cpArbiter* arbiter, cpShape** a, cpShape** b);
void cpArbiterGetBodies(cpArbiter* arbiter, cpBody** a, cpBody** b);
cpShape* cpArbiterGetA(cpArbiter* arbiter);
cpShape* cpArbiterGetB(cpArbiter* arbiter);
cpBody* cpArbiterGetBodyA(cpArbiter* arbiter);
cpBody* cpArbiterGetBodyB(cpArbiter* arbiter);
int cpArbiterGetCount(cpArbiter* arbiter);
// Whether the contact index is below the count; refused otherwise.
bool cpArbiterCheckContact(cpArbiter* arbiter, int index);
cpFloat cpArbiterGetDepth(cpArbiter* arbiter, int index);
cpVect cpArbiterGetNormal(cpArbiter* arbiter, int index);
cpVect cpArbiterGetPoint(cpArbiter* arbiter, int index);
cpFloat cpArbiterGetElasticity(cpArbiter* arbiter);
void cpArbiterSetElasticity(cpArbiter* arbiter, cpFloat elasticity);
cpFloat cpArbiterGetFriction(cpArbiter* arbiter);
void cpArbiterSetFriction(cpArbiter* arbiter, cpFloat friction);
cpVect cpArbiterGetSurfaceVelocity(cpArbiter* arbiter);
void cpArbiterSetSurfaceVelocity(cpArbiter* arbiter, cpVect velocity);
void cpArbiterIgnore(cpArbiter* arbiter);
cpBool cpArbiterIsFirstContact(cpArbiter* arbiter);
cpVect cpArbiterTotalImpulse(cpArbiter* arbiter);
cpVect cpArbiterTotalImpulseWithFriction(cpArbiter* arbiter);
cpFloat cpArbiterTotalKE(cpArbiter* arbiter);

// ---- polygons and moments ----
// Clockwise polygons have a positive area.
cpFloat cpAreaForPoly(int numVerts, const cpVect* verts);
cpFloat cpMomentForPoly(cpFloat mass, int numVerts, const cpVect* verts, cpVect offset);
cpVect cpCentroidForPoly(int numVerts, const cpVect* verts);
cpFloat cpMomentForCircle(cpFloat mass, cpFloat r1, cpFloat r2, cpVect offset);
// Whether the vertices form a convex polygon wound clockwise.
cpBool cpPolyValidate(const cpVect* verts, int numVerts);
cpShape* cpBoxShapeNew2(cpBody* body, cpBB box);
cpFloat cpMomentForSegment(cpFloat mass, cpVect a, cpVect b);
using ::cpAreaForCircle;
cpFloat cpAreaForSegment(cpVect a, cpVect b, cpFloat radius);
using ::cpMomentForBox;
using ::cpMomentForBox2;

// ---- values: Chipmunk's own inline functions, the same in 6.2 ----
using ::cpBBArea;
using ::cpBBClampVect;
using ::cpBBContainsBB;
using ::cpBBContainsVect;
using ::cpBBExpand;
using ::cpBBIntersects;
using ::cpBBIntersectsSegment;
using ::cpBBMerge;
using ::cpBBMergedArea;
using ::cpBBNew;
using ::cpBBNewForCircle;
using ::cpBBSegmentQuery;
using ::cpBBWrapVect;
using ::cpfabs;
using ::cpfclamp;
using ::cpfclamp01;
using ::cpflerp;
using ::cpflerpconst;
using ::cpfmax;
using ::cpfmin;
using ::cpvadd;
using ::cpvclamp;
using ::cpvcross;
using ::cpvdist;
using ::cpvdistsq;
using ::cpvdot;
using ::cpveql;
using ::cpvforangle;
using ::cpvlength;
using ::cpvlengthsq;
using ::cpvlerp;
using ::cpvlerpconst;
using ::cpvmult;
using ::cpvnear;
using ::cpvneg;
using ::cpvnormalize;
using ::cpvperp;
using ::cpvproject;
using ::cpvrotate;
using ::cpvrperp;
using ::cpvslerp;
using ::cpvslerpconst;
using ::cpvsub;
using ::cpvtoangle;
using ::cpvunrotate;
// 6.2 kept both; they compute the same.
cpVect cpvnormalize_safe(cpVect v);
// Nothing to do in 6.2 either.
void cpInitChipmunk();
void cpResetShapeIdCounter();

} // namespace chipmunk62
