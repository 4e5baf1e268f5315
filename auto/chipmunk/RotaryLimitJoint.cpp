// "RotaryLimitJoint": the relative angle of two bodies kept within limits.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's rotary limit joint to a script class below the constraint class, with both
// limits adjustable after creation.
#define JSB_CP_ROTARYLIMITJOINT_FUNCTIONS(F, H) \
    F("getMax", JSB_cpRotaryLimitJoint_getMax, (Method<&c62::cpRotaryLimitJointGetMax>))  \
    F("getMin", JSB_cpRotaryLimitJoint_getMin, (Method<&c62::cpRotaryLimitJointGetMin>))  \
    F("setMax", JSB_cpRotaryLimitJoint_setMax, (Method<&c62::cpRotaryLimitJointSetMax>))  \
    F("setMin", JSB_cpRotaryLimitJoint_setMin, (Method<&c62::cpRotaryLimitJointSetMin>))

// Minimum comes before maximum, in radians. The limited value is the second body's angle minus the
// first's: at 1.0 and 1.5 it is 0.5, inside limits of 0 and 1.
JSB_CP_DEFINE_CONSTRUCTOR(RotaryLimitJoint, (Constructor<&c62::cpRotaryLimitJointNew>))
JSB_CP_DEFINE_CLASS(RotaryLimitJoint, "RotaryLimitJoint", &JSB_cpConstraint_class, liveAs<cpRotaryLimitJoint>, releaseConstraint,
                    JSB_cpRotaryLimitJoint_constructor, JSB_CP_ROTARYLIMITJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
