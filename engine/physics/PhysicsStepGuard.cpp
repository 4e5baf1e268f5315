#include "physics/PhysicsStepGuard.h"
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsObjects.h"
#include "physics/PhysicsPutOffCalls.h"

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

// A joint freed during the step is no longer kept and is left alone.
void restoreBenched(cpSpace* space) {
    auto mine = std::stable_partition(benched.begin(), benched.end(),
                                      [space](const InertConstraint& entry) { return entry.space != space; });
    for (auto it = mine; it != benched.end(); ++it) {
        if (isKept(it->constraint, Family::Constraint) && it->constraint->klass == &inertClass)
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
    if (body->sleeping.root && body->space && body->space->locked) {
        putOff(body->space, [](cpSpace*, void* key, void*) {
            auto* sleeper = static_cast<cpBody*>(key);
            if (isKept(sleeper, Family::Body)) wake(sleeper);
        }, body, nullptr);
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

void sitOut(cpConstraint* constraint, cpSpace* space) {
    if (constraint->klass == &inertClass) return;
    benched.push_back({constraint, constraint->klass, space});
    constraint->klass = &inertClass;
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
