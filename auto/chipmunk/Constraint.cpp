// "Constraint": what every joint has: its bodies, its space and its limits; scripts make joints through
// the joint classes.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;

// Binds the part common to all joints, so that joint classes can inherit it instead of repeating
// it. The limits cap how hard and how fast a joint corrects itself, and changing them affects
// later steps. getImpulse reports the last step only; divide it by the step time to get a force,
// so an impulse of 2 over a step of 1/60 second is a force of 120.
#define JSB_CP_CONSTRAINT_FUNCTIONS(F, H) \
    F("activateBodies", JSB_cpConstraint_activateBodies, (Method<&c62::cpConstraintActivateBodies>))  \
    F("destroy", JSB_cpConstraint_destroy, (Method<&c62::cpConstraintDestroy>))                       \
    F("getA", JSB_cpConstraint_getA, (Method<&c62::cpConstraintGetA>))                                \
    F("getB", JSB_cpConstraint_getB, (Method<&c62::cpConstraintGetB>))                                \
    F("getErrorBias", JSB_cpConstraint_getErrorBias, (Method<&c62::cpConstraintGetErrorBias>))        \
    F("getImpulse", JSB_cpConstraint_getImpulse, (Method<&c62::cpConstraintGetImpulse>))              \
    F("getMaxBias", JSB_cpConstraint_getMaxBias, (Method<&c62::cpConstraintGetMaxBias>))              \
    F("getMaxForce", JSB_cpConstraint_getMaxForce, (Method<&c62::cpConstraintGetMaxForce>))           \
    F("getSpace", JSB_cpConstraint_getSpace, (Method<&c62::cpConstraintGetSpace>))                    \
    F("setErrorBias", JSB_cpConstraint_setErrorBias, (Method<&c62::cpConstraintSetErrorBias>))        \
    F("setMaxBias", JSB_cpConstraint_setMaxBias, (Method<&c62::cpConstraintSetMaxBias>))              \
    F("setMaxForce", JSB_cpConstraint_setMaxForce, (Method<&c62::cpConstraintSetMaxForce>))

// A bare constraint has no joint behaviour to solve, so construction is refused here.
JSB_CP_DEFINE_REFUSING_CONSTRUCTOR(Constraint)
JSB_CP_DEFINE_CLASS(Constraint, "Constraint", &JSB_cpBase_class, liveAs<cpConstraint>, releaseConstraint,
                    JSB_cpConstraint_constructor, JSB_CP_CONSTRAINT_FUNCTIONS, JSB_CP_NO_PROPERTIES)
