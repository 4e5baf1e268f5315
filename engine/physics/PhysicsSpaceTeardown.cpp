#include "physics/PhysicsSpaceTeardown.h"

extern "C" {
#include <chipmunk/chipmunk_private.h>
}

namespace chipmunk62 {

namespace {

bool asleep(const cpBody* body) { return body->sleeping.root != nullptr; }

std::vector<cpArbiter*> pairsOn(cpBody* body) {
    std::vector<cpArbiter*> pairs;
    CP_BODY_FOREACH_ARBITER(body, arbiter) pairs.push_back(arbiter);
    return pairs;
}

// While a pair sleeps, its contacts are in memory of its own, which the
// body that owns the pair (its first, or its second when the first is
// static) frees as it wakes. Met again through its other body, the pair
// has nothing left to free.
void freeSleepingContacts(cpArbiter* arbiter) {
    const bool firstOwns = ::cpBodyGetType(arbiter->body_a) != CP_BODY_TYPE_STATIC;
    if (!asleep(firstOwns ? arbiter->body_a : arbiter->body_b)) return;
    cpfree(arbiter->contacts);
    arbiter->contacts = nullptr;
    arbiter->count = 0;
}

// The space's pairs go with its memory: its bodies let go of their lists
// of pairs (detachBodies), the contacts of its sleeping pairs are freed, and
// a body outside it takes its pairs here off its list, keeping those of
// other spaces.
void dropPairs(cpSpace* space, const SpaceMembers& members) {
    for (cpBody* body : members.bodies) {
        if (asleep(body)) CP_BODY_FOREACH_ARBITER(body, arbiter) freeSleepingContacts(arbiter);
    }
    for (cpBody* body : members.outside) {
        for (cpArbiter* arbiter : pairsOn(body)) {
            if (arbiter->a->space == space) ::cpArbiterUnthread(arbiter);
        }
    }
}

void detachShapes(const std::vector<cpShape*>& shapes) {
    for (cpShape* shape : shapes) {
        ::cpBodyRemoveShape(shape->body, shape);
        shape->space = nullptr;
        shape->hashid = 0;
    }
}

cpConstraint** nextLink(cpConstraint* constraint, const cpBody* body) {
    return constraint->a == body ? &constraint->next_a : &constraint->next_b;
}

// The body's chain of joints keeps those still in a space, in their order.
void unchainSpaceless(cpBody* body) {
    cpConstraint** link = &body->constraintList;
    while (cpConstraint* constraint = *link) {
        if (constraint->space) link = nextLink(constraint, body);
        else *link = *nextLink(constraint, body);
    }
}

// Joints leave their bodies' chains; the space's own static body goes with
// the space, and its joints are orphaned then.
void detachJoints(const SpaceMembers& members) {
    for (cpConstraint* constraint : members.constraints) constraint->space = nullptr;
    for (cpBody* body : members.bodies) unchainSpaceless(body);
    for (cpBody* body : members.outside) unchainSpaceless(body);
}

void detachBodies(const std::vector<cpBody*>& bodies) {
    for (cpBody* body : bodies) {
        body->space = nullptr;
        body->arbiterList = nullptr;
        body->sleeping.root = nullptr;
        body->sleeping.next = nullptr;
        body->sleeping.idleTime = 0.0;
    }
}

void emptyLists(cpSpace* space) {
    for (cpArray* list : {space->dynamicBodies, space->staticBodies, space->sleepingComponents, space->rousedBodies,
                          space->constraints, space->arbiters})
        list->num = 0;
}

} // namespace

void detachMembers(cpSpace* space, const SpaceMembers& members) {
    dropPairs(space, members);
    detachShapes(members.shapes);
    detachJoints(members);
    detachBodies(members.bodies);
    emptyLists(space);
}

} // namespace chipmunk62
