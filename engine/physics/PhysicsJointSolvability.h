#pragma once

// Whether Chipmunk 7 finds a solution for a joint as it prepares the joint
// for the solver: the mass it divides by along the joint's axis (pins,
// slides, springs), the sum of inverse moments (rotary springs) or the
// determinant of the mass matrix it inverts (pivots, grooves) is not zero.
// 7 ends the process when it is; 6.2 went on with infinite values. The
// check computes that figure as 7 does, from the bodies' state at the very
// moment 7 would (the joint's pre-solve call, just before its pre-step), so
// a joint sits the step out exactly when 7 would end the process on it,
// whatever the masses (1 to 1e300 and beyond), moments and anchors.
// Rotary limits, ratchets, gears and motors divide without a check: 7
// solves them whatever their bodies.

#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk.h>

namespace chipmunk62 {

// The pre-solve call that sits a joint of the kind out of the step when it
// has no solution (see sitOut); null for the kinds 7 always solves.
cpConstraintPreSolveFunc solvabilityCheckOf(Kind kind);

} // namespace chipmunk62
