// "DampedSpring": a spring between two anchors.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Exposes Chipmunk's damped spring as a script class under the constraint class, with a getter and
// a setter row for each setting. H has no row here, but the parameter has to stay, because
// JSB_CP_DEFINE_CLASS also takes lists that do use it, such as Shape's.
#define JSB_CP_DAMPEDSPRING_FUNCTIONS(F, H) \
    F("getAnchr1", JSB_cpDampedSpring_getAnchr1, (Method<&c62::cpDampedSpringGetAnchr1>))              \
    F("getAnchr2", JSB_cpDampedSpring_getAnchr2, (Method<&c62::cpDampedSpringGetAnchr2>))              \
    F("getDamping", JSB_cpDampedSpring_getDamping, (Method<&c62::cpDampedSpringGetDamping>))           \
    F("getRestLength", JSB_cpDampedSpring_getRestLength, (Method<&c62::cpDampedSpringGetRestLength>))  \
    F("getStiffness", JSB_cpDampedSpring_getStiffness, (Method<&c62::cpDampedSpringGetStiffness>))     \
    F("setAnchr1", JSB_cpDampedSpring_setAnchr1, (Method<&c62::cpDampedSpringSetAnchr1>))              \
    F("setAnchr2", JSB_cpDampedSpring_setAnchr2, (Method<&c62::cpDampedSpringSetAnchr2>))              \
    F("setDamping", JSB_cpDampedSpring_setDamping, (Method<&c62::cpDampedSpringSetDamping>))           \
    F("setRestLength", JSB_cpDampedSpring_setRestLength, (Method<&c62::cpDampedSpringSetRestLength>))  \
    F("setStiffness", JSB_cpDampedSpring_setStiffness, (Method<&c62::cpDampedSpringSetStiffness>))

// cpDampedSpringNew takes both bodies, both anchors, then rest length, stiffness and damping. Each
// anchor is in its own body's coordinates, so it moves and turns with that body.
JSB_CP_DEFINE_CONSTRUCTOR(DampedSpring, (Constructor<&c62::cpDampedSpringNew>))
JSB_CP_DEFINE_CLASS(DampedSpring, "DampedSpring", &JSB_cpConstraint_class, liveAs<cpDampedSpring>, releaseConstraint,
                    JSB_cpDampedSpring_constructor, JSB_CP_DAMPEDSPRING_FUNCTIONS, JSB_CP_NO_PROPERTIES)
