// "PivotJoint": two bodies turning around one point.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's pivot joint to a script class below the constraint class, offering two ways to
// construct it.
#define JSB_CP_PIVOTJOINT_FUNCTIONS(F, H) \
    F("getAnchr1", JSB_cpPivotJoint_getAnchr1, (Method<&c62::cpPivotJointGetAnchr1>))  \
    F("getAnchr2", JSB_cpPivotJoint_getAnchr2, (Method<&c62::cpPivotJointGetAnchr2>))  \
    F("setAnchr1", JSB_cpPivotJoint_setAnchr1, (Method<&c62::cpPivotJointSetAnchr1>))  \
    F("setAnchr2", JSB_cpPivotJoint_setAnchr2, (Method<&c62::cpPivotJointSetAnchr2>))

// The first form takes one pivot in world coordinates, the second an anchor per body in local
// ones. With unrotated bodies at (4, 0) and (15, 0), pivot (10, 0) becomes anchors (6, 0) and (-5,
// 0).
JSB_CP_DEFINE_CONSTRUCTOR(PivotJoint, (ConstructorPair<Constructor<&c62::cpPivotJointNew>, Constructor<&c62::cpPivotJointNew2>>))
JSB_CP_DEFINE_CLASS(PivotJoint, "PivotJoint", &JSB_cpConstraint_class, liveAs<cpPivotJoint>, releaseConstraint,
                    JSB_cpPivotJoint_constructor, JSB_CP_PIVOTJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
