// Each figure below follows 7's own pre-step of the joint operation for
// operation, so that it comes out bit for bit as 7's: a determinant that
// cancels to zero in doubles (an anchor off the centre of a body of mass
// 1e16 or more, beside an immovable one) is zero here too.
#include "physics/PhysicsJointSolvability.h"
#include "physics/PhysicsStepGuard.h"

#include <chipmunk/chipmunk_structs.h>
extern "C" {
#include <chipmunk/chipmunk_private.h>
}

namespace chipmunk62 {

namespace {

// An anchor as 7 places it in the world: off the body's centre of gravity,
// turned with the body.
cpVect anchorOffset(const cpBody* body, cpVect anchor) {
    return cpTransformVect(body->transform, cpvsub(anchor, body->cog));
}

// The distance from the first anchor to the second.
cpVect anchorsApart(const cpBody* a, const cpBody* b, cpVect r1, cpVect r2) {
    return cpvsub(cpvadd(b->p, r2), cpvadd(a->p, r1));
}

// The mass 7 divides by along the normal n (its k_scalar, without the check).
cpFloat normalMass(cpBody* a, cpBody* b, cpVect r1, cpVect r2, cpVect n) {
    return k_scalar_body(a, r1, n) + k_scalar_body(b, r2, n);
}

// The mass matrix that 7 inverts for a pivot or a groove (its k_tensor),
// built up as 7 builds it.
struct MassMatrix {
    cpFloat k11, k12, k21, k22;

    // What an anchor at r on a body of inverse moment iInv adds.
    void addTurning(cpVect r, cpFloat iInv) {
        const cpFloat xsq = r.x * r.x * iInv;
        const cpFloat ysq = r.y * r.y * iInv;
        const cpFloat nxy = -r.x * r.y * iInv;
        k11 += ysq;
        k12 += nxy;
        k21 += nxy;
        k22 += xsq;
    }
    cpFloat determinant() const { return k11 * k22 - k12 * k21; }
};

cpFloat massMatrixDeterminant(const cpBody* a, const cpBody* b, cpVect r1, cpVect r2) {
    const cpFloat massSum = a->m_inv + b->m_inv;
    MassMatrix k{massSum, 0.0, 0.0, massSum};
    k.addTurning(r1, a->i_inv);
    k.addTurning(r2, b->i_inv);
    return k.determinant();
}

// A pin or a damped spring: along the line between its anchors.
bool unsolvableAlongAnchors(cpBody* a, cpBody* b, cpVect anchorA, cpVect anchorB) {
    const cpVect r1 = anchorOffset(a, anchorA), r2 = anchorOffset(b, anchorB);
    const cpVect delta = anchorsApart(a, b, r1, r2);
    const cpFloat dist = cpvlength(delta);
    const cpVect n = cpvmult(delta, 1.0 / (dist ? dist : INFINITY));
    return normalMass(a, b, r1, r2, n) == 0.0;
}

bool unsolvablePin(cpConstraint* constraint) {
    auto* joint = reinterpret_cast<cpPinJoint*>(constraint);
    return unsolvableAlongAnchors(constraint->a, constraint->b, joint->anchorA, joint->anchorB);
}

bool unsolvableSpring(cpConstraint* constraint) {
    auto* spring = reinterpret_cast<cpDampedSpring*>(constraint);
    return unsolvableAlongAnchors(constraint->a, constraint->b, spring->anchorA, spring->anchorB);
}

// Along the line between its anchors outside its limits, without a normal
// within them.
bool unsolvableSlide(cpConstraint* constraint) {
    auto* joint = reinterpret_cast<cpSlideJoint*>(constraint);
    cpBody* a = constraint->a;
    cpBody* b = constraint->b;
    const cpVect r1 = anchorOffset(a, joint->anchorA), r2 = anchorOffset(b, joint->anchorB);
    const cpVect delta = anchorsApart(a, b, r1, r2);
    const cpFloat dist = cpvlength(delta);
    cpVect n = cpvzero;
    if (dist > joint->max) n = cpvnormalize(delta);
    else if (dist < joint->min) n = cpvneg(cpvnormalize(delta));
    return normalMass(a, b, r1, r2, n) == 0.0;
}

bool unsolvablePivot(cpConstraint* constraint) {
    auto* joint = reinterpret_cast<cpPivotJoint*>(constraint);
    const cpBody* a = constraint->a;
    const cpBody* b = constraint->b;
    return massMatrixDeterminant(a, b, anchorOffset(a, joint->anchorA), anchorOffset(b, joint->anchorB)) == 0.0;
}

// The first anchor is the point of the groove nearest the second, held
// within the groove's ends.
bool unsolvableGroove(cpConstraint* constraint) {
    auto* joint = reinterpret_cast<cpGrooveJoint*>(constraint);
    const cpBody* a = constraint->a;
    const cpBody* b = constraint->b;
    const cpVect ta = cpTransformPoint(a->transform, joint->grv_a);
    const cpVect tb = cpTransformPoint(a->transform, joint->grv_b);
    const cpVect n = cpTransformVect(a->transform, joint->grv_n);
    const cpFloat d = cpvdot(ta, n);
    const cpVect r2 = anchorOffset(b, joint->anchorB);
    const cpFloat td = cpvcross(cpvadd(b->p, r2), n);
    cpVect r1;
    if (td <= cpvcross(ta, n)) r1 = cpvsub(ta, a->p);
    else if (td >= cpvcross(tb, n)) r1 = cpvsub(tb, a->p);
    else r1 = cpvsub(cpvadd(cpvmult(cpvperp(n), -td), cpvmult(n, d)), a->p);
    return massMatrixDeterminant(a, b, r1, r2) == 0.0;
}

bool unsolvableRotarySpring(cpConstraint* constraint) {
    return constraint->a->i_inv + constraint->b->i_inv == 0.0;
}

template <bool (*Unsolvable)(cpConstraint*)>
void sitOutIfUnsolvable(cpConstraint* constraint, cpSpace* space) {
    if (constraint->a && constraint->b && Unsolvable(constraint)) sitOut(constraint, space);
}

} // namespace

cpConstraintPreSolveFunc solvabilityCheckOf(Kind kind) {
    switch (kind) {
    case Kind::PinJoint: return sitOutIfUnsolvable<unsolvablePin>;
    case Kind::SlideJoint: return sitOutIfUnsolvable<unsolvableSlide>;
    case Kind::PivotJoint: return sitOutIfUnsolvable<unsolvablePivot>;
    case Kind::GrooveJoint: return sitOutIfUnsolvable<unsolvableGroove>;
    case Kind::DampedSpring: return sitOutIfUnsolvable<unsolvableSpring>;
    case Kind::DampedRotarySpring: return sitOutIfUnsolvable<unsolvableRotarySpring>;
    default: return nullptr;
    }
}

} // namespace chipmunk62
