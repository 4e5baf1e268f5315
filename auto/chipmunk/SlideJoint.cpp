// "SlideJoint": two anchors kept within a distance range.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's slide joint to a script class below the constraint class, with both anchors and
// both distance limits adjustable after creation.
#define JSB_CP_SLIDEJOINT_FUNCTIONS(F, H) \
    F("getAnchr1", JSB_cpSlideJoint_getAnchr1, (Method<&c62::cpSlideJointGetAnchr1>))  \
    F("getAnchr2", JSB_cpSlideJoint_getAnchr2, (Method<&c62::cpSlideJointGetAnchr2>))  \
    F("getMax", JSB_cpSlideJoint_getMax, (Method<&c62::cpSlideJointGetMax>))           \
    F("getMin", JSB_cpSlideJoint_getMin, (Method<&c62::cpSlideJointGetMin>))           \
    F("setAnchr1", JSB_cpSlideJoint_setAnchr1, (Method<&c62::cpSlideJointSetAnchr1>))  \
    F("setAnchr2", JSB_cpSlideJoint_setAnchr2, (Method<&c62::cpSlideJointSetAnchr2>))  \
    F("setMax", JSB_cpSlideJoint_setMax, (Method<&c62::cpSlideJointSetMax>))           \
    F("setMin", JSB_cpSlideJoint_setMin, (Method<&c62::cpSlideJointSetMin>))

// Takes both bodies, both anchors, then minimum and maximum. With limits 10 and 20, anchors 15
// apart are left alone, at 25 they are pulled together and at 5 pushed apart.
JSB_CP_DEFINE_CONSTRUCTOR(SlideJoint, (Constructor<&c62::cpSlideJointNew>))
JSB_CP_DEFINE_CLASS(SlideJoint, "SlideJoint", &JSB_cpConstraint_class, liveAs<cpSlideJoint>, releaseConstraint,
                    JSB_cpSlideJoint_constructor, JSB_CP_SLIDEJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
