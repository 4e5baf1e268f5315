// "CircleShape": a circle on a body.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Adds the circle's own offset and radius, both read-only, to what the Shape class already gives.
#define JSB_CP_CIRCLESHAPE_FUNCTIONS(F, H) \
    F("getOffset", JSB_cpCircleShape_getOffset, (Method<&c62::cpCircleShapeGetOffset>))  \
    F("getRadius", JSB_cpCircleShape_getRadius, (Method<&c62::cpCircleShapeGetRadius>))

// Wraps cpCircleShapeNew directly; releaseShape is the release slot's function.
JSB_CP_DEFINE_CONSTRUCTOR(CircleShape, (Constructor<&c62::cpCircleShapeNew>))
JSB_CP_DEFINE_CLASS(CircleShape, "CircleShape", &JSB_cpShape_class, liveAs<cpCircleShape>, releaseShape,
                    JSB_cpCircleShape_constructor, JSB_CP_CIRCLESHAPE_FUNCTIONS, JSB_CP_NO_PROPERTIES)
