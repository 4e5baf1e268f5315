// Spaces: stepping, membership with 6.2's checks made before Chipmunk's own
// (which end the process), and taking a space apart.
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_structs.h>

#include <vector>

namespace chipmunk62 {

namespace {

constexpr char lockedMessage[] =
    "This operation cannot be done safely during a call to cpSpaceStep() or during a query. "
    "Put these calls into a post-step callback.";

bool unlocked(cpSpace* space) { return space->locked == 0 || refuse(lockedMessage); }

template <class Member>
bool addable(cpSpace* space, Member* member, const char* again, const char* elsewhere) {
    if (!unlocked(space)) return false;
    if (member->space == space) return refuse(again);
    if (member->space) return refuse(elsewhere);
    return true;
}

template <class Member>
bool removable(cpSpace* space, Member* member, const char* missing) {
    if (!unlocked(space)) return false;
    return member->space == space || refuse(missing);
}

template <class Item>
void collect(Item* item, void* list) {
    static_cast<std::vector<Item*>*>(list)->push_back(item);
}

} // namespace

cpSpace* cpSpaceNew() {
    cpSpace* space = ::cpSpaceNew();
    track(space, Kind::Space);
    track(space->staticBody, Kind::Body);
    liveObject(space->staticBody)->isStatic = true;
    return space;
}

bool emptySpace(cpSpace* space) {
    if (!unlocked(space)) return false;
    detachCollisionHandlers(space);
    std::vector<cpShape*> shapes;
    std::vector<cpConstraint*> constraints;
    std::vector<cpBody*> bodies;
    ::cpSpaceEachShape(space, collect<cpShape>, &shapes);
    ::cpSpaceEachConstraint(space, collect<cpConstraint>, &constraints);
    ::cpSpaceEachBody(space, collect<cpBody>, &bodies);
    for (cpShape* shape : shapes) ::cpSpaceRemoveShape(space, shape);
    for (cpConstraint* constraint : constraints) ::cpSpaceRemoveConstraint(space, constraint);
    for (cpBody* body : bodies) ::cpSpaceRemoveBody(space, body);
    return true;
}

bool disposeSpace(cpSpace* space) {
    if (!emptySpace(space)) return false;
    untrack(space->staticBody);
    untrack(space);
    ::cpSpaceFree(space);
    return true;
}

bool cpSpaceStep(cpSpace* space, cpFloat dt) {
    if (space->locked) return refuse("A space cannot be stepped during its own step, query or iteration.");
    ArbiterScope scope;
    ::cpSpaceStep(space, dt);
    return true;
}

cpBool cpSpaceIsLocked(cpSpace* space) { return space->locked != 0; }

cpBody* cpSpaceGetStaticBody(cpSpace* space) { return space->staticBody; }

cpVect cpSpaceGetGravity(cpSpace* space) { return space->gravity; }

void cpSpaceSetGravity(cpSpace* space, cpVect gravity) { space->gravity = gravity; }

cpBody* cpSpaceAddBody(cpSpace* space, cpBody* body) {
    if (!addable(space, body, "You have already added this body to this space. You must not add it a second time.",
                 "You have already added this body to another space. You cannot add it to a second."))
        return nullptr;
    if (cpBodyIsStatic(body)) return refuse("Static bodies cannot be added to a space."), nullptr;
    ::cpSpaceAddBody(space, body);
    return body;
}

cpShape* cpSpaceAddShape(cpSpace* space, cpShape* shape) {
    if (!addable(space, shape, "You have already added this shape to this space. You must not add it a second time.",
                 "You have already added this shape to another space. You cannot add it to a second."))
        return nullptr;
    if (shape->body->space && shape->body->space != space)
        return refuse("The shape's body belongs to another space."), nullptr;
    ::cpSpaceAddShape(space, shape);
    return shape;
}

cpShape* cpSpaceAddStaticShape(cpSpace* space, cpShape* shape) { return chipmunk62::cpSpaceAddShape(space, shape); }

cpConstraint* cpSpaceAddConstraint(cpSpace* space, cpConstraint* constraint) {
    if (!addable(space, constraint,
                 "You have already added this constraint to this space. You must not add it a second time.",
                 "You have already added this constraint to another space. You cannot add it to a second."))
        return nullptr;
    for (cpBody* body : {constraint->a, constraint->b}) {
        if (body->space && body->space != space)
            return refuse("The constraint's bodies belong to another space."), nullptr;
    }
    ::cpSpaceAddConstraint(space, constraint);
    return constraint;
}

bool cpSpaceRemoveBody(cpSpace* space, cpBody* body) {
    if (!removable(space, body, "Cannot remove a body that was not added to the space. (Removed twice maybe?)"))
        return false;
    ::cpSpaceRemoveBody(space, body);
    return true;
}

bool cpSpaceRemoveShape(cpSpace* space, cpShape* shape) {
    if (!removable(space, shape, "Cannot remove a shape that was not added to the space. (Removed twice maybe?)"))
        return false;
    ::cpSpaceRemoveShape(space, shape);
    return true;
}

bool cpSpaceRemoveStaticShape(cpSpace* space, cpShape* shape) { return chipmunk62::cpSpaceRemoveShape(space, shape); }

bool cpSpaceRemoveConstraint(cpSpace* space, cpConstraint* constraint) {
    if (!removable(space, constraint,
                   "Cannot remove a constraint that was not added to the space. (Removed twice maybe?)"))
        return false;
    ::cpSpaceRemoveConstraint(space, constraint);
    return true;
}

cpBool cpSpaceContainsBody(cpSpace* space, cpBody* body) { return body->space == space; }

cpBool cpSpaceContainsShape(cpSpace* space, cpShape* shape) { return shape->space == space; }

cpBool cpSpaceContainsConstraint(cpSpace* space, cpConstraint* constraint) { return constraint->space == space; }

cpBool cpSpaceAddPostStepCallback(cpSpace* space, cpPostStepFunc func, void* key, void* data) {
    return ::cpSpaceAddPostStepCallback(space, func, key, data);
}

void cpSpaceEachBody(cpSpace* space, cpSpaceBodyIteratorFunc func, void* data) { ::cpSpaceEachBody(space, func, data); }

void cpSpaceEachShape(cpSpace* space, cpSpaceShapeIteratorFunc func, void* data) {
    ::cpSpaceEachShape(space, func, data);
}

void cpSpaceEachConstraint(cpSpace* space, cpSpaceConstraintIteratorFunc func, void* data) {
    ::cpSpaceEachConstraint(space, func, data);
}

} // namespace chipmunk62
