#pragma once

// The hand-written natives of "cp" and the finalizer work of each family.

#include <chipmunk/chipmunk.h>
#include <jsapi.h>

#define JSB_CP_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp);

// Space membership, handlers, post-step calls, queries and iteration.
#define JSB_CP_SPACE_NATIVES(X)                                                                               \
    X(JSB_cpSpace_addBody) X(JSB_cpSpace_addShape) X(JSB_cpSpace_addStaticShape) X(JSB_cpSpace_addConstraint) \
    X(JSB_cpSpace_removeBody) X(JSB_cpSpace_removeShape) X(JSB_cpSpace_removeStaticShape)                     \
    X(JSB_cpSpace_removeConstraint) X(JSB_cpSpace_addCollisionHandler) X(JSB_cpSpace_removeCollisionHandler) \
    X(JSB_cpSpace_setDefaultCollisionHandler) X(JSB_cpSpace_addPostStepCallback) X(JSB_cpSpace_pointQuery)   \
    X(JSB_cpSpace_bbQuery) X(JSB_cpSpace_nearestPointQuery) X(JSB_cpSpace_segmentQuery)                      \
    X(JSB_cpSpace_segmentQueryFirst) X(JSB_cpSpace_nearestPointQueryNearest) X(JSB_cpSpace_eachBody)         \
    X(JSB_cpSpace_eachShape) X(JSB_cpSpace_eachConstraint) X(JSB_cpSpace_destroy) X(JSB_cpSpaceAddCollisionHandler)                 \
    X(JSB_cpSpaceRemoveCollisionHandler)
JSB_CP_SPACE_NATIVES(JSB_CP_NATIVE)

// Base handles, bodies, arbiter pairs, polygons.
#define JSB_CP_OBJECT_NATIVES(X)                                                                               \
    X(JSB_cpBase_constructor) X(JSB_cpBase_getHandle) X(JSB_cpBase_setHandle) X(JSB_cpBody_constructor)        \
    X(JSB_cpBody_getUserData) X(JSB_cpBody_setUserData) X(JSB_cpBody_eachShape) X(JSB_cpBody_eachConstraint)   \
    X(JSB_cpBody_eachArbiter) X(JSB_cpArbiter_getBodies) X(JSB_cpArbiter_getShapes) X(JSB_cpArbiterGetBodies)  \
    X(JSB_cpArbiterGetShapes) X(JSB_cpBodyGetUserData) X(JSB_cpBodySetUserData) X(JSB_cpAreaForPoly)          \
    X(JSB_cpMomentForPoly) X(JSB_cpCentroidForPoly) X(JSB_cpRecenterPoly) X(JSB_cpPolyShape_constructor)
JSB_CP_OBJECT_NATIVES(JSB_CP_NATIVE)

namespace jsb::physics {

// Finalizer work: a space lets go of its handler records, members,
// post-step calls and its static body's user data before it is emptied and
// freed (after the call in progress that uses it, if any).
void releaseSpace(void* handle, bool owned);
void releaseBody(void* handle, bool owned);
void releaseShape(void* handle, bool owned);
void releaseConstraint(void* handle, bool owned);
void releaseSegmentQueryInfo(void* handle, bool owned);
void releaseNearestPointQueryInfo(void* handle, bool owned);

// What an owning object traces: a space its handlers' functions, its
// members, its post-step calls and its static body's user data; a body its
// user data.
void traceSpace(JSTracer* trc, void* handle);
void traceBody(JSTracer* trc, void* handle);
void traceUserData(JSTracer* trc, cpBody* body);
void dropUserData(cpBody* body);

// Lets go of every record of an earlier context (a new "cp" starts empty).
void forgetSpaceRecords();
void forgetUserData();

} // namespace jsb::physics
