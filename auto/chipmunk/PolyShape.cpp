// "PolyShape": a convex polygon on a body, its vertices clockwise.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's polygon shape to a script class below the shape class, offering its vertices
// one at a time or through properties.
#define JSB_CP_POLYSHAPE_FUNCTIONS(F, H) \
    F("getNumVerts", JSB_cpPolyShape_getNumVerts, (Method<&c62::cpPolyShapeGetNumVerts>))  \
    F("getVert", JSB_cpPolyShape_getVert, (Method<&c62::cpPolyShapeGetVert>))

// Both properties have a null setter, so they only read. For getVert, indexes run from 0 to
// getNumVerts() - 1.
#define JSB_CP_POLYSHAPE_PROPERTIES(P) \
    P("verts", (JSB_cpPolyShape_verts), (nullptr))    \
    P("planes", (JSB_cpPolyShape_planes), (nullptr))

JSB_CP_DEFINE_CLASS(PolyShape, "PolyShape", &JSB_cpShape_class, liveAs<cpPolyShape>, releaseShape,
                    JSB_cpPolyShape_constructor, JSB_CP_POLYSHAPE_FUNCTIONS, JSB_CP_POLYSHAPE_PROPERTIES)
