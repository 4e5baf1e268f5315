// "SimpleMotor": two bodies turning at a fixed relative rate.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds Chipmunk's simple motor to a script class below the constraint class, with the rate
// adjustable while it runs.
#define JSB_CP_SIMPLEMOTOR_FUNCTIONS(F, H) \
    F("getRate", JSB_cpSimpleMotor_getRate, (Method<&c62::cpSimpleMotorGetRate>))  \
    F("setRate", JSB_cpSimpleMotor_setRate, (Method<&c62::cpSimpleMotorSetRate>))

// Takes the two bodies and the rate, in radians per second when steps are given in seconds.
JSB_CP_DEFINE_CONSTRUCTOR(SimpleMotor, (Constructor<&c62::cpSimpleMotorNew>))
JSB_CP_DEFINE_CLASS(SimpleMotor, "SimpleMotor", &JSB_cpConstraint_class, liveAs<cpSimpleMotor>, releaseConstraint,
                    JSB_cpSimpleMotor_constructor, JSB_CP_SIMPLEMOTOR_FUNCTIONS, JSB_CP_NO_PROPERTIES)
