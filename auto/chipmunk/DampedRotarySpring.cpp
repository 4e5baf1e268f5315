// "DampedRotarySpring": a spring between the angles of two bodies.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Puts Chipmunk's damped rotary spring in front of scripts: each row ties a script name to a
// native function built from one getter or setter, and the class definition combines the rows with
// the constructor, on top of the constraint class.
#define JSB_CP_DAMPEDROTARYSPRING_FUNCTIONS(F, H) \
    F("getDamping", JSB_cpDampedRotarySpring_getDamping, (Method<&c62::cpDampedRotarySpringGetDamping>))        \
    F("getRestAngle", JSB_cpDampedRotarySpring_getRestAngle, (Method<&c62::cpDampedRotarySpringGetRestAngle>))  \
    F("getStiffness", JSB_cpDampedRotarySpring_getStiffness, (Method<&c62::cpDampedRotarySpringGetStiffness>))  \
    F("setDamping", JSB_cpDampedRotarySpring_setDamping, (Method<&c62::cpDampedRotarySpringSetDamping>))        \
    F("setRestAngle", JSB_cpDampedRotarySpring_setRestAngle, (Method<&c62::cpDampedRotarySpringSetRestAngle>))  \
    F("setStiffness", JSB_cpDampedRotarySpring_setStiffness, (Method<&c62::cpDampedRotarySpringSetStiffness>))

// cpDampedRotarySpringNew takes the two bodies, then rest angle, stiffness and damping. The class
// shares releaseConstraint with the other joints, and its liveAs check is for this one kind of
// constraint.
JSB_CP_DEFINE_CONSTRUCTOR(DampedRotarySpring, (Constructor<&c62::cpDampedRotarySpringNew>))
JSB_CP_DEFINE_CLASS(DampedRotarySpring, "DampedRotarySpring", &JSB_cpConstraint_class, liveAs<cpDampedRotarySpring>, releaseConstraint,
                    JSB_cpDampedRotarySpring_constructor, JSB_CP_DAMPEDROTARYSPRING_FUNCTIONS, JSB_CP_NO_PROPERTIES)
