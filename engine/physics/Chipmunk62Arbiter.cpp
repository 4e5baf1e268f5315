// Arbiters as 6.2 showed them: elasticity for 7's restitution, one normal
// for every contact, a contact's point halfway between its two surfaces,
// and the total impulse without friction.
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_structs.h>

namespace chipmunk62 {

void cpArbiterGetShapes(cpArbiter* arbiter, cpShape** a, cpShape** b) { ::cpArbiterGetShapes(arbiter, a, b); }

void cpArbiterGetBodies(cpArbiter* arbiter, cpBody** a, cpBody** b) { ::cpArbiterGetBodies(arbiter, a, b); }

cpShape* cpArbiterGetA(cpArbiter* arbiter) { return const_cast<cpShape*>(arbiter->a); }

cpShape* cpArbiterGetB(cpArbiter* arbiter) { return const_cast<cpShape*>(arbiter->b); }

cpBody* cpArbiterGetBodyA(cpArbiter* arbiter) { return arbiter->body_a; }

cpBody* cpArbiterGetBodyB(cpArbiter* arbiter) { return arbiter->body_b; }

int cpArbiterGetCount(cpArbiter* arbiter) { return ::cpArbiterGetCount(arbiter); }

bool cpArbiterCheckContact(cpArbiter* arbiter, int index) {
    return (index >= 0 && index < ::cpArbiterGetCount(arbiter)) ||
           refuse("Index error: The specified contact index is invalid for this arbiter");
}

cpFloat cpArbiterGetDepth(cpArbiter* arbiter, int index) {
    return cpArbiterCheckContact(arbiter, index) ? ::cpArbiterGetDepth(arbiter, index) : 0.0;
}

// One normal for every contact: the index is only checked.
cpVect cpArbiterGetNormal(cpArbiter* arbiter, int index) {
    return cpArbiterCheckContact(arbiter, index) ? ::cpArbiterGetNormal(arbiter) : cpvzero;
}

cpVect cpArbiterGetPoint(cpArbiter* arbiter, int index) {
    if (!cpArbiterCheckContact(arbiter, index)) return cpvzero;
    return cpvlerp(::cpArbiterGetPointA(arbiter, index), ::cpArbiterGetPointB(arbiter, index), 0.5);
}

cpFloat cpArbiterGetElasticity(cpArbiter* arbiter) { return arbiter->e; }

void cpArbiterSetElasticity(cpArbiter* arbiter, cpFloat elasticity) { arbiter->e = elasticity; }

cpFloat cpArbiterGetFriction(cpArbiter* arbiter) { return arbiter->u; }

void cpArbiterSetFriction(cpArbiter* arbiter, cpFloat friction) { arbiter->u = friction; }

cpVect cpArbiterGetSurfaceVelocity(cpArbiter* arbiter) { return ::cpArbiterGetSurfaceVelocity(arbiter); }

void cpArbiterSetSurfaceVelocity(cpArbiter* arbiter, cpVect velocity) {
    ::cpArbiterSetSurfaceVelocity(arbiter, velocity);
}

void cpArbiterIgnore(cpArbiter* arbiter) { ::cpArbiterIgnore(arbiter); }

cpBool cpArbiterIsFirstContact(cpArbiter* arbiter) { return ::cpArbiterIsFirstContact(arbiter); }

// The part of the whole impulse along the normal (the friction part is
// across it).
cpVect cpArbiterTotalImpulse(cpArbiter* arbiter) {
    if (::cpArbiterGetCount(arbiter) == 0) return cpvzero;
    return cpvproject(::cpArbiterTotalImpulse(arbiter), arbiter->n);
}

cpVect cpArbiterTotalImpulseWithFriction(cpArbiter* arbiter) { return ::cpArbiterTotalImpulse(arbiter); }

cpFloat cpArbiterTotalKE(cpArbiter* arbiter) { return ::cpArbiterTotalKE(arbiter); }

} // namespace chipmunk62
