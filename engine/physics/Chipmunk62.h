#pragma once

// The Chipmunk 6.2 interface that the physics bindings call, over Debian's
// Chipmunk 7. Functions keep their 6.2 names and behaviour; where 7 would end
// the process (a debug build's assertions) the call is refused instead:
// it returns false or null and takeRefusal() says why. Nothing else in the
// program calls Chipmunk.

#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk.h>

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
// Resets the space's collision handlers to Chipmunk's defaults, so that
// taking the space apart calls out to nobody.
void detachCollisionHandlers(cpSpace* space);
// Takes every member out of the space (members stay alive), after detaching
// its handlers. Refused while the space is locked.
bool emptySpace(cpSpace* space);
// Empties the space and frees it. Refused while the space is locked.
bool disposeSpace(cpSpace* space);
// Refused inside the space's own step, query or iteration.
bool cpSpaceStep(cpSpace* space, cpFloat dt);
cpBool cpSpaceIsLocked(cpSpace* space);
cpBody* cpSpaceGetStaticBody(cpSpace* space);
cpVect cpSpaceGetGravity(cpSpace* space);
void cpSpaceSetGravity(cpSpace* space, cpVect gravity);

// Membership: each returns its argument, or null when refused.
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
// Runs at the end of the space's next step, query or iteration; one call per key.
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
// the step when the space is locked) and frees the body.
void disposeBody(cpBody* body);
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
void cpBodyEachShape(cpBody* body, cpBodyShapeIteratorFunc func, void* data);
void cpBodyEachConstraint(cpBody* body, cpBodyConstraintIteratorFunc func, void* data);
void cpBodyEachArbiter(cpBody* body, cpBodyArbiterIteratorFunc func, void* data);

// ---- shapes ----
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

// ---- constraints ----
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
cpBody* cpConstraintGetA(cpConstraint* constraint);
cpBody* cpConstraintGetB(cpConstraint* constraint);
cpSpace* cpConstraintGetSpace(cpConstraint* constraint);

// ---- arbiters ----
void cpArbiterGetShapes(cpArbiter* arbiter, cpShape** a, cpShape** b);
void cpArbiterGetBodies(cpArbiter* arbiter, cpBody** a, cpBody** b);

// ---- polygons and moments ----
// Clockwise polygons have a positive area.
cpFloat cpAreaForPoly(int numVerts, const cpVect* verts);
cpFloat cpMomentForPoly(cpFloat mass, int numVerts, const cpVect* verts, cpVect offset);
cpVect cpCentroidForPoly(int numVerts, const cpVect* verts);
cpFloat cpMomentForCircle(cpFloat mass, cpFloat r1, cpFloat r2, cpVect offset);
// Whether the vertices form a convex polygon wound clockwise.
cpBool cpPolyValidate(const cpVect* verts, int numVerts);

} // namespace chipmunk62
