#pragma once

// Shape and query-result members the class tables name.

#include "chipmunk/PhysicsClass.h"

#include <jsapi.h>

namespace jsb::physics {

cpFloat bodyVelocityX(cpBody* body);
cpFloat bodyVelocityY(cpBody* body);
// The point of the segment at the record's t.
cpVect hitPoint(chipmunk62::cpSegmentQueryInfo* info, cpVect start, cpVect end);
// The distance to that point, rounded to single precision.
cpFloat hitDist(chipmunk62::cpSegmentQueryInfo* info, cpVect start, cpVect end);
void releaseSplittingPlane(void* handle, bool owned);

} // namespace jsb::physics

bool JSB_cpShape_active(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_cpShape_setBody(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_cpShape_nearestPointQuery(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_cpShape_segmentQuery(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_cpPolyShape_verts(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_cpPolyShape_planes(JSContext* cx, unsigned argc, JS::Value* vp);
