// "PinJoint": two anchors at a fixed distance.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's pin joint to a script class below the constraint class, with both anchors and
// the distance adjustable after creation.
#define JSB_CP_PINJOINT_FUNCTIONS(F, H) \
    F("getAnchr1", JSB_cpPinJoint_getAnchr1, (Method<&c62::cpPinJointGetAnchr1>))  \
    F("getAnchr2", JSB_cpPinJoint_getAnchr2, (Method<&c62::cpPinJointGetAnchr2>))  \
    F("getDist", JSB_cpPinJoint_getDist, (Method<&c62::cpPinJointGetDist>))        \
    F("setAnchr1", JSB_cpPinJoint_setAnchr1, (Method<&c62::cpPinJointSetAnchr1>))  \
    F("setAnchr2", JSB_cpPinJoint_setAnchr2, (Method<&c62::cpPinJointSetAnchr2>))  \
    F("setDist", JSB_cpPinJoint_setDist, (Method<&c62::cpPinJointSetDist>))

// The constructor takes bodies and anchors but no distance: Chipmunk measures it from where the
// anchors are at that moment. Anchors at world points (0, 0) and (3, 4) give a distance of 5.
JSB_CP_DEFINE_CONSTRUCTOR(PinJoint, (Constructor<&c62::cpPinJointNew>))
JSB_CP_DEFINE_CLASS(PinJoint, "PinJoint", &JSB_cpConstraint_class, liveAs<cpPinJoint>, releaseConstraint,
                    JSB_cpPinJoint_constructor, JSB_CP_PINJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
