#pragma once

// What a space's step keeps from reaching Chipmunk 7's assertions, for as
// long as the step runs:
// - a joint that 7 finds no solution for (see PhysicsJointSolvability)
//   sits the step out: 6.2 went on with infinite values where 7 ends the
//   process;
// - while the space lets bodies sleep, a body that a shape or joint of the
//   space hangs on while the body is in no space only keeps what it touches
//   awake, as in 6.2: to 7 it is an immovable (kinematic) body for the step,
//   so that 7's sleeping never takes it into the space's contact graph. Its
//   mass is held meanwhile (massOf); its contacts with other immovable
//   bodies are not solved then, as 7 solves none between such bodies;
// - while the space lets bodies sleep, a sleeping body jointed to an awake
//   one wakes first (7 would end the process grouping the awake one).

#include <chipmunk/chipmunk.h>

#include <vector>

namespace chipmunk62 {

class StepGuard {
public:
    explicit StepGuard(cpSpace* space);
    ~StepGuard();
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    cpSpace* space_;
    std::vector<cpBody*> lent_;
};

// Whether the space is inside its step (not in its post-step calls, which
// run after the solver).
bool isStepping(cpSpace* space);
// Wakes the body as Chipmunk's cpBodyActivate does; a sleeping body in a
// space that is locked (its step, a query, an iteration, a member leaving)
// wakes as the lock ends, among the calls put off to then, and is sleeping
// until then. Inside a step, 7 would otherwise bring its contacts back
// while they are still in the contact graph; in any other lock, it would
// list the body to wake as the lock ends whatever the body became
// meanwhile, and end the process on one given infinite mass (which
// cpBodySetMass refuses a sleeping body while its space is locked).
void wake(cpBody* body);
// Chipmunk's own test of whether the space lets bodies sleep.
bool sleepingOn(cpSpace* space);
// The body's own mass, the one a step holds for it included, and its change.
cpFloat massOf(cpBody* body);
void setMassOf(cpBody* body, cpFloat mass);
// The joint, found without a solution as its space's step prepares it for
// the solver, sits the rest of that step out.
void sitOut(cpConstraint* constraint, cpSpace* space);
// Whether a space that holds the body, one of its shapes or joints is
// stepping now (as above).
bool inSteppingSpace(cpBody* body);

} // namespace chipmunk62
