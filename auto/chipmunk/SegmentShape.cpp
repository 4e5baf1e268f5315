// "SegmentShape": a thick line segment on a body.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's segment shape to a script class below the shape class, with endpoints, normal
// and radius that can be read but not set here.
#define JSB_CP_SEGMENTSHAPE_FUNCTIONS(F, H) \
    F("getA", JSB_cpSegmentShape_getA, (Method<&c62::cpSegmentShapeGetA>))                          \
    F("getB", JSB_cpSegmentShape_getB, (Method<&c62::cpSegmentShapeGetB>))                          \
    F("getNormal", JSB_cpSegmentShape_getNormal, (Method<&c62::cpSegmentShapeGetNormal>))           \
    F("getRadius", JSB_cpSegmentShape_getRadius, (Method<&c62::cpSegmentShapeGetRadius>))           \
    F("setNeighbors", JSB_cpSegmentShape_setNeighbors, (Method<&c62::cpSegmentShapeSetNeighbors>))

// Read-only, since setNeighbors is what changes them: Chipmunk stores each neighbor point minus
// the endpoint beside it. With endpoint a at (5, 0) and its neighbor at (2, 0), a_tangent is (-3,
// 0).
#define JSB_CP_SEGMENTSHAPE_PROPERTIES(P) \
    P("a_tangent", (Accessor<c62::cpSegmentShapeGetATangent, JSB_cpSegmentShape_class>::get), (nullptr))  \
    P("b_tangent", (Accessor<c62::cpSegmentShapeGetBTangent, JSB_cpSegmentShape_class>::get), (nullptr))

// Takes the body, the two endpoints in that body's coordinates, and the radius.
JSB_CP_DEFINE_CONSTRUCTOR(SegmentShape, (Constructor<&c62::cpSegmentShapeNew>))
JSB_CP_DEFINE_CLASS(SegmentShape, "SegmentShape", &JSB_cpShape_class, liveAs<cpSegmentShape>, releaseShape,
                    JSB_cpSegmentShape_constructor, JSB_CP_SEGMENTSHAPE_FUNCTIONS, JSB_CP_SEGMENTSHAPE_PROPERTIES)
