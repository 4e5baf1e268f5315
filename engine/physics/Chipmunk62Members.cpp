// Freeing the members of a space: a member leaves its space first, after the
// step when the space is locked, so Chipmunk never keeps a freed object.
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_structs.h>

#include <vector>

namespace chipmunk62 {

namespace {

void leaveSpace(cpShape* shape) {
    if (shape->space) ::cpSpaceRemoveShape(shape->space, shape);
}
void leaveSpace(cpConstraint* constraint) {
    if (constraint->space) ::cpSpaceRemoveConstraint(constraint->space, constraint);
}
void leaveSpace(cpBody* body);

void freeNow(cpShape* shape) { ::cpShapeFree(shape); }
void freeNow(cpConstraint* constraint) { ::cpConstraintFree(constraint); }
void freeNow(cpBody* body) {
    orphanMembersOf(body);
    ::cpBodyFree(body);
}

cpSpace* spaceOf(cpShape* shape) { return shape->space; }
cpSpace* spaceOf(cpConstraint* constraint) { return constraint->space; }
cpSpace* spaceOf(cpBody* body) { return body->space; }

template <class Member>
void leaveAndFree(cpSpace*, void* member, void*) {
    leaveSpace(static_cast<Member*>(member));
    freeNow(static_cast<Member*>(member));
}

template <class Member>
void dispose(Member* member) {
    untrack(member);
    cpSpace* space = spaceOf(member);
    if (space && space->locked) {
        ::cpSpaceAddPostStepCallback(space, leaveAndFree<Member>, member, nullptr);
        return;
    }
    SpaceUse use(space);
    leaveAndFree<Member>(space, member, nullptr);
}

// A body leaves with the shapes and constraints that hang on it: Chipmunk
// would otherwise keep them pointing at freed memory.
void leaveSpace(cpBody* body) {
    cpSpace* space = body->space;
    std::vector<cpShape*> shapes;
    std::vector<cpConstraint*> constraints;
    ::cpBodyEachShape(body, [](cpBody*, cpShape* shape, void* list) {
        static_cast<std::vector<cpShape*>*>(list)->push_back(shape);
    }, &shapes);
    ::cpBodyEachConstraint(body, [](cpBody*, cpConstraint* constraint, void* list) {
        static_cast<std::vector<cpConstraint*>*>(list)->push_back(constraint);
    }, &constraints);
    for (cpShape* shape : shapes) leaveSpace(shape);
    for (cpConstraint* constraint : constraints) leaveSpace(constraint);
    if (space) ::cpSpaceRemoveBody(space, body);
}

} // namespace

void disposeShape(cpShape* shape) { dispose(shape); }

void disposeConstraint(cpConstraint* constraint) { dispose(constraint); }

void disposeBody(cpBody* body) { dispose(body); }

// Shapes and constraints that outlive their body hold no pointer to it:
// they refuse to join a space until they have a body again.
void orphanMembersOf(cpBody* body) {
    for (void* handle : liveOf(Family::Shape)) {
        auto* shape = static_cast<cpShape*>(handle);
        if (shape->body == body) shape->body = nullptr;
    }
    for (void* handle : liveOf(Family::Constraint)) {
        auto* constraint = static_cast<cpConstraint*>(handle);
        if (constraint->a == body) constraint->a = nullptr;
        if (constraint->b == body) constraint->b = nullptr;
    }
}

} // namespace chipmunk62
