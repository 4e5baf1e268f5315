// "RatchetJoint": a ratchet between two bodies' angles.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's ratchet joint to a script class below the constraint class, with angle, phase
// and ratchet each readable and writable.
#define JSB_CP_RATCHETJOINT_FUNCTIONS(F, H) \
    F("getAngle", JSB_cpRatchetJoint_getAngle, (Method<&c62::cpRatchetJointGetAngle>))        \
    F("getPhase", JSB_cpRatchetJoint_getPhase, (Method<&c62::cpRatchetJointGetPhase>))        \
    F("getRatchet", JSB_cpRatchetJoint_getRatchet, (Method<&c62::cpRatchetJointGetRatchet>))  \
    F("setAngle", JSB_cpRatchetJoint_setAngle, (Method<&c62::cpRatchetJointSetAngle>))        \
    F("setPhase", JSB_cpRatchetJoint_setPhase, (Method<&c62::cpRatchetJointSetPhase>))        \
    F("setRatchet", JSB_cpRatchetJoint_setRatchet, (Method<&c62::cpRatchetJointSetRatchet>))

// Arguments are the two bodies, phase and ratchet. The angle isn't among them, because Chipmunk
// starts it at the second body's angle minus the first's: 0.5 and 2.0 radians give 1.5.
JSB_CP_DEFINE_CONSTRUCTOR(RatchetJoint, (Constructor<&c62::cpRatchetJointNew>))
JSB_CP_DEFINE_CLASS(RatchetJoint, "RatchetJoint", &JSB_cpConstraint_class, liveAs<cpRatchetJoint>, releaseConstraint,
                    JSB_cpRatchetJoint_constructor, JSB_CP_RATCHETJOINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
