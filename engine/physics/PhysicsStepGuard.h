#pragma once

// What a space's step keeps from reaching Chipmunk 7's assertions, for as
// long as the step runs:
// - a joint between bodies that no impulse can move has no solution; 6.2
//   went on with infinite values where 7 ends the process, so such a joint
//   sits the step out (also one made so by a call-out of the step);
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
// space that is stepping wakes at the end of the step. 7 would otherwise
// bring its contacts back in the middle of the step, while they are still
// in the contact graph, and end the process.
void wake(cpBody* body);
// Chipmunk's own test of whether the space lets bodies sleep.
bool sleepingOn(cpSpace* space);
// The body's own mass, the one a step holds for it included, and its change.
cpFloat massOf(cpBody* body);
void setMassOf(cpBody* body, cpFloat mass);
// After the body's mass or moment changed: its joints in a space that is
// stepping now (not in its post-step calls, which run after the solver)
// that no impulse can move any more sit the rest of the step out.
void benchUnsolvableJointsOf(cpBody* body);
// Whether a space that holds the body, one of its shapes or joints is
// stepping now (as above).
bool inSteppingSpace(cpBody* body);

} // namespace chipmunk62
