// "Shape": what every shape has: its body, collision filter, surface and box.
#include "chipmunk/PhysicsFunctions.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Holds the script calls that circles, segments and polygons have in common, so that the concrete
// shape classes inherit them. Rows under F build their native function from a Method around a C++
// function, while rows under H name a native function directly and give its argument count. The
// box properties show what Chipmunk last computed, so after a body has moved, cacheBB or update
// has to run before they match the new position.
#define JSB_CP_SHAPE_FUNCTIONS(F, H) \
    F("cacheBB", JSB_cpShape_cacheBB, (Method<&c62::cpShapeCacheBB>))                                   \
    F("destroy", JSB_cpShape_destroy, (Method<&destroyShape>))                                          \
    F("getBB", JSB_cpShape_getBB, (Method<&c62::cpShapeGetBB>))                                         \
    F("getBody", JSB_cpShape_getBody, (Method<&c62::cpShapeGetBody>))                                   \
    F("getCollisionType", JSB_cpShape_getCollisionType, (Method<&c62::cpShapeGetCollisionType>))        \
    F("getElasticity", JSB_cpShape_getElasticity, (Method<&c62::cpShapeGetElasticity>))                 \
    F("getFriction", JSB_cpShape_getFriction, (Method<&c62::cpShapeGetFriction>))                       \
    F("getGroup", JSB_cpShape_getGroup, (Method<&c62::cpShapeGetGroup>))                                \
    F("getLayers", JSB_cpShape_getLayers, (Method<&c62::cpShapeGetLayers>))                             \
    F("getSensor", JSB_cpShape_getSensor, (Method<&c62::cpShapeGetSensor>))                             \
    F("getSpace", JSB_cpShape_getSpace, (Method<&c62::cpShapeGetSpace>))                                \
    F("getSurfaceVelocity", JSB_cpShape_getSurfaceVelocity, (Method<&c62::cpShapeGetSurfaceVelocity>))  \
    F("pointQuery", JSB_cpShape_pointQuery, (Method<&c62::cpShapePointQuery>))                          \
    H("setBody", JSB_cpShape_setBody, 1)                                   \
    F("setCollisionType", JSB_cpShape_setCollisionType, (Method<&c62::cpShapeSetCollisionType>))        \
    F("setElasticity", JSB_cpShape_setElasticity, (Method<&c62::cpShapeSetElasticity>))                 \
    F("setFriction", JSB_cpShape_setFriction, (Method<&c62::cpShapeSetFriction>))                       \
    F("setGroup", JSB_cpShape_setGroup, (Method<&c62::cpShapeSetGroup>))                                \
    F("setLayers", JSB_cpShape_setLayers, (Method<&c62::cpShapeSetLayers>))                             \
    F("setSensor", JSB_cpShape_setSensor, (Method<&c62::cpShapeSetSensor>))                             \
    F("setSurfaceVelocity", JSB_cpShape_setSurfaceVelocity, (Method<&c62::cpShapeSetSurfaceVelocity>))  \
    F("update", JSB_cpShape_update, (Method<&c62::cpShapeUpdate>))                                      \
    H("active", JSB_cpShape_active, 0)                                                                  \
    H("nearestPointQuery", JSB_cpShape_nearestPointQuery, 1)                                            \
    H("segmentQuery", JSB_cpShape_segmentQuery, 2)

// One template covers the four sides, told apart by a cpBB member pointer. For a circle of radius
// 5 centered at (10, 20) the box is l 5, b 15, r 15 and t 25. The box is derived data: the next
// cacheBB or update computes it again from the shape.
#define JSB_CP_SHAPE_PROPERTIES(P) \
    P("bb_l", (BoxSide<&cpBB::l>::get), (BoxSide<&cpBB::l>::set))  \
    P("bb_b", (BoxSide<&cpBB::b>::get), (BoxSide<&cpBB::b>::set))  \
    P("bb_r", (BoxSide<&cpBB::r>::get), (BoxSide<&cpBB::r>::set))  \
    P("bb_t", (BoxSide<&cpBB::t>::get), (BoxSide<&cpBB::t>::set))

// A bare shape has no geometry, so this constructor refuses and scripts create one of the concrete
// shapes. The class still needs defining, because those shapes name JSB_cpShape_class as their
// parent.
JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Shape)
JSB_CP_DEFINE_CLASS(Shape, "Shape", &JSB_cpBase_class, liveAs<cpShape>, releaseShape, JSB_cpShape_constructor,
                    JSB_CP_SHAPE_FUNCTIONS, JSB_CP_SHAPE_PROPERTIES)
