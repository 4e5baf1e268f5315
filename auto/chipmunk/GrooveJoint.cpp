// "GrooveJoint": an anchor sliding in a groove.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's groove joint to a script class below the constraint class, with the groove's
// two ends and the sliding anchor open to change after creation.
#define JSB_CP_GROOVEJOINT_FUNCTIONS(F, H) \
    F("getAnchr2", JSB_cpGrooveJoint_getAnchr2, (Method<&c62::cpGrooveJointGetAnchr2>))     \
    F("getGrooveA", JSB_cpGrooveJoint_getGrooveA, (Method<&c62::cpGrooveJointGetGrooveA>))  \
    F("getGrooveB", JSB_cpGrooveJoint_getGrooveB, (Method<&c62::cpGrooveJointGetGrooveB>))  \
    F("setAnchr2", JSB_cpGrooveJoint_setAnchr2, (Method<&c62::cpGrooveJointSetAnchr2>))     \
    F("setGrooveA", JSB_cpGrooveJoint_setGrooveA, (Method<&c62::cpGrooveJointSetGrooveA>))  \
    F("setGrooveB", JSB_cpGrooveJoint_setGrooveB, (Method<&c62::cpGrooveJointSetGrooveB>))

// cpGrooveJointNew takes the two bodies, groove ends A and B, then the anchor. The ends are in the
// first body's coordinates and the anchor in the second's, which is why there is an anchor 2 and
// no anchor 1.
JSB_CP_DEFINE_CONSTRUCTOR(GrooveJoint, (Constructor<&c62::cpGrooveJointNew>))
JSB_CP_DEFINE_CLASS(GrooveJoint, "GrooveJoint", &JSB_cpConstraint_class, liveAs<cpGrooveJoint>, releaseConstraint,
                    JSB_cpGrooveJoint_constructor, JSB_CP_GROOVEJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
