// "SplittingPlane": one edge plane of a polygon, a copy of its normal and
// distance.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;
using Plane = c62::cpSplittingPlane62;

#define JSB_CP_SPLITTINGPLANE_PROPERTIES(P)                              \
    P("n", (Field<&Plane::n, JSB_cpSplittingPlane_class>::get), (nullptr)) \
    P("d", (Field<&Plane::d, JSB_cpSplittingPlane_class>::get), (nullptr))
JSB_CP_DEFINE_CLASS(SplittingPlane, "SplittingPlane", nullptr, acceptsAny, releaseSplittingPlane, nullptr,
                    JSB_CP_NO_ROWS, JSB_CP_SPLITTINGPLANE_PROPERTIES)
