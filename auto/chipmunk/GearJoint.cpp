// "GearJoint": two bodies turning at a fixed ratio.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's gear joint to a script class below the constraint class, with phase and ratio
// readable and writable after creation.
#define JSB_CP_GEARJOINT_FUNCTIONS(F, H) \
    F("getPhase", JSB_cpGearJoint_getPhase, (Method<&c62::cpGearJointGetPhase>))  \
    F("getRatio", JSB_cpGearJoint_getRatio, (Method<&c62::cpGearJointGetRatio>))  \
    F("setPhase", JSB_cpGearJoint_setPhase, (Method<&c62::cpGearJointSetPhase>))  \
    F("setRatio", JSB_cpGearJoint_setRatio, (Method<&c62::cpGearJointSetRatio>))

// cpGearJointNew takes the two bodies, then phase, then ratio; swapping the last two gives a valid
// but different joint.
JSB_CP_DEFINE_CONSTRUCTOR(GearJoint, (Constructor<&c62::cpGearJointNew>))
JSB_CP_DEFINE_CLASS(GearJoint, "GearJoint", &JSB_cpConstraint_class, liveAs<cpGearJoint>, releaseConstraint,
                    JSB_cpGearJoint_constructor, JSB_CP_GEARJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
