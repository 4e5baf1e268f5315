#include "physics/PhysicsStepGuard.h"
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>

namespace chipmunk62 {

namespace {

const cpConstraintClass inertClass = {
    [](cpConstraint*, cpFloat) {}, [](cpConstraint*, cpFloat) {}, [](cpConstraint*, cpFloat) {},
    [](cpConstraint*) -> cpFloat { return 0.0; }};

struct InertConstraint {
    cpConstraint* constraint;
    const cpConstraintClass* klass;
    cpSpace* space;
};

// The joints sitting out the step of their space, and the spaces stepping.
std::vector<InertConstraint> benched;
std::vector<cpSpace*> stepping;

// Whether Chipmunk would find no solution for the joint: its impulse would
// move neither body (the sum of the inverse masses, or of the inverse
// moments for a rotary spring, is zero), or for a pivot or groove the
// determinant of its mass matrix, which is at least the square of that sum,
// underflows.
bool unsolvable(cpConstraint* constraint) {
    const LiveObject* object = liveObject(constraint);
    if (!object || !constraint->a || !constraint->b) return false;
    const cpFloat massSum = constraint->a->m_inv + constraint->b->m_inv;
    const cpFloat momentSum = constraint->a->i_inv + constraint->b->i_inv;
    switch (object->kind) {
    case Kind::PinJoint:
    case Kind::SlideJoint:
    case Kind::DampedSpring: return massSum == 0.0;
    case Kind::PivotJoint:
    case Kind::GrooveJoint: return massSum * massSum == 0.0;
    case Kind::DampedRotarySpring: return momentSum == 0.0;
    default: return false;
    }
}

void benchIfUnsolvable(cpConstraint* constraint, cpSpace* space) {
    if (constraint->klass == &inertClass || !unsolvable(constraint)) return;
    benched.push_back({constraint, constraint->klass, space});
    constraint->klass = &inertClass;
}

// A joint freed during the step is no longer live and is left alone.
void restoreBenched(cpSpace* space) {
    auto mine = std::stable_partition(benched.begin(), benched.end(),
                                      [space](const InertConstraint& entry) { return entry.space != space; });
    for (auto it = mine; it != benched.end(); ++it) {
        if (isLive(it->constraint, Family::Constraint) && it->constraint->klass == &inertClass)
            it->constraint->klass = it->klass;
    }
    benched.erase(mine, benched.end());
}


// A body that 7 would take for a dynamic one.
bool movable(cpBody* body) { return ::cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC; }

bool jointToAwakeBody(cpBody* body) {
    for (cpConstraint* joint = body->constraintList; joint; joint = joint->a == body ? joint->next_a : joint->next_b) {
        cpBody* other = joint->a == body ? joint->b : joint->a;
        if (movable(other) && !other->sleeping.root) return true;
    }
    return false;
}

bool componentHeldAwake(cpBody* root) {
    for (cpBody* body = root; body; body = body->sleeping.next) {
        if (jointToAwakeBody(body)) return true;
    }
    return false;
}

// A sleeping body jointed to an awake one (the script put one of them to
// sleep, or woke one) wakes: 7 would meet the sleeping one while it groups
// the awake one's bodies, and end the process.
void wakeHeldAwake(cpSpace* space) {
    const cpArray* components = space->sleepingComponents;
    std::vector<cpBody*> held;
    for (int i = 0; i < components->num; ++i) {
        auto* root = static_cast<cpBody*>(components->arr[i]);
        if (componentHeldAwake(root)) held.push_back(root);
    }
    for (cpBody* root : held) ::cpBodyActivate(root);
}

void lend(cpBody* body) {
    LiveObject* object = liveObject(body);
    object->heldMass = body->m;
    object->massHeld = true;
    body->m = INFINITY;
}

// A body freed during the step is no longer live and is left alone.
void giveBack(cpBody* body) {
    LiveObject* object = liveObject(body);
    if (!object || !object->massHeld) return;
    body->m = object->heldMass;
    object->massHeld = false;
}

} // namespace

StepGuard::StepGuard(cpSpace* space) : space_(space) {
    stepping.push_back(space);
    for (int i = 0; i < space->constraints->num; ++i)
        benchIfUnsolvable(static_cast<cpConstraint*>(space->constraints->arr[i]), space);
    if (!sleepingOn(space)) return;
    wakeHeldAwake(space);
    for (cpBody* body : bodiesOutside(space)) {
        if (!liveObject(body) || !movable(body)) continue;
        lend(body);
        lent_.push_back(body);
    }
}

StepGuard::~StepGuard() {
    for (cpBody* body : lent_) giveBack(body);
    restoreBenched(space_);
    stepping.erase(std::find(stepping.begin(), stepping.end(), space_));
}

bool isStepping(cpSpace* space) {
    return space && space->locked && std::find(stepping.begin(), stepping.end(), space) != stepping.end();
}

void wake(cpBody* body) {
    if (!body) return;
    if (body->sleeping.root && isStepping(body->space)) {
        ::cpSpaceAddPostStepCallback(
            body->space,
            [](cpSpace* space, void* key, void*) {
                auto* sleeper = static_cast<cpBody*>(key);
                if (isLive(sleeper, Family::Body) && sleeper->space == space) ::cpBodyActivate(sleeper);
            },
            body, nullptr);
        return;
    }
    ::cpBodyActivate(body);
}

bool sleepingOn(cpSpace* space) { return space->sleepTimeThreshold != INFINITY; }

cpFloat massOf(cpBody* body) {
    const LiveObject* object = liveObject(body);
    return object && object->massHeld ? object->heldMass : body->m;
}

void setMassOf(cpBody* body, cpFloat mass) {
    LiveObject* object = liveObject(body);
    if (object && object->massHeld) object->heldMass = mass;
    else body->m = mass;
}

void benchUnsolvableJointsOf(cpBody* body) {
    for (cpConstraint* constraint : constraintsOn(body)) {
        if (isStepping(constraint->space)) benchIfUnsolvable(constraint, constraint->space);
    }
}

bool inSteppingSpace(cpBody* body) {
    if (isStepping(body->space)) return true;
    for (cpShape* shape : shapesOn(body)) {
        if (isStepping(shape->space)) return true;
    }
    for (cpConstraint* constraint : constraintsOn(body)) {
        if (isStepping(constraint->space)) return true;
    }
    return false;
}

} // namespace chipmunk62
