// "Arbiter": one colliding pair of shapes, handed to collision call-outs.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Lets a collision call-out inspect and adjust the contact it was given. F rows wrap a Chipmunk
// function directly through Method, while the H rows for getShapes and getBodies name a function
// of their own, because Chipmunk hands back both results of a pair through output pointers, which
// no plain wrapper can return. The properties offer the same pair one object at a time, and the
// class line joins both lists.
#define JSB_CP_ARBITER_FUNCTIONS(F, H) \
    F("getCount", JSB_cpArbiter_getCount, (Method<&c62::cpArbiterGetCount>))                                                  \
    F("getDepth", JSB_cpArbiter_getDepth, (Method<&c62::cpArbiterGetDepth>))                                                  \
    F("getElasticity", JSB_cpArbiter_getElasticity, (Method<&c62::cpArbiterGetElasticity>))                                   \
    F("getFriction", JSB_cpArbiter_getFriction, (Method<&c62::cpArbiterGetFriction>))                                         \
    F("getNormal", JSB_cpArbiter_getNormal, (Method<&c62::cpArbiterGetNormal>))                                               \
    F("getPoint", JSB_cpArbiter_getPoint, (Method<&c62::cpArbiterGetPoint>))                                                  \
    F("getSurfaceVelocity", JSB_cpArbiter_getSurfaceVelocity, (Method<&c62::cpArbiterGetSurfaceVelocity>))                    \
    F("ignore", JSB_cpArbiter_ignore, (Method<&c62::cpArbiterIgnore>))                                                        \
    F("isFirstContact", JSB_cpArbiter_isFirstContact, (Method<&c62::cpArbiterIsFirstContact>))                                \
    F("setElasticity", JSB_cpArbiter_setElasticity, (Method<&c62::cpArbiterSetElasticity>))                                   \
    F("setFriction", JSB_cpArbiter_setFriction, (Method<&c62::cpArbiterSetFriction>))                                         \
    F("setSurfaceVelocity", JSB_cpArbiter_setSurfaceVelocity, (Method<&c62::cpArbiterSetSurfaceVelocity>))                    \
    F("totalImpulse", JSB_cpArbiter_totalImpulse, (Method<&c62::cpArbiterTotalImpulse>))                                      \
    F("totalImpulseWithFriction", JSB_cpArbiter_totalImpulseWithFriction, (Method<&c62::cpArbiterTotalImpulseWithFriction>))  \
    F("totalKE", JSB_cpArbiter_totalKE, (Method<&c62::cpArbiterTotalKE>))                                                     \
    H("getShapes", JSB_cpArbiter_getShapes, 2)                                                                                \
    H("getBodies", JSB_cpArbiter_getBodies, 2)

// The third column, the setter, is nullptr in each row: which shapes and bodies collide is
// Chipmunk's result and not for scripts to assign. Registered is passed here but not for Body's
// properties, whose getters give plain numbers instead of other physics objects.
#define JSB_CP_ARBITER_PROPERTIES(P) \
    P("a", (Accessor<c62::cpArbiterGetA, JSB_cpArbiter_class, Registered>::get), (nullptr))           \
    P("b", (Accessor<c62::cpArbiterGetB, JSB_cpArbiter_class, Registered>::get), (nullptr))           \
    P("body_a", (Accessor<c62::cpArbiterGetBodyA, JSB_cpArbiter_class, Registered>::get), (nullptr))  \
    P("body_b", (Accessor<c62::cpArbiterGetBodyB, JSB_cpArbiter_class, Registered>::get), (nullptr))

// Scripts cannot make an arbiter, yet the class line still needs a constructor symbol, which this
// macro provides. The release slot is nullptr because Chipmunk owns the arbiter and reuses its
// memory, so a script should not keep one after the call-out ends.
JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Arbiter)
JSB_CP_DEFINE_CLASS(Arbiter, "Arbiter", &JSB_cpBase_class, liveAs<cpArbiter>, nullptr, JSB_cpArbiter_constructor,
                    JSB_CP_ARBITER_FUNCTIONS, JSB_CP_ARBITER_PROPERTIES)
