// Freeing the members of a space: a member leaves its space first, after the
// step when the space is locked, so Chipmunk never keeps a freed object.
// Its leaving ends over what it started with: what the separate call-outs
// of its leaving free goes after it.
#include "physics/Chipmunk62.h"
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsPutOffCalls.h"

#include <chipmunk/chipmunk_structs.h>

#include <vector>

namespace chipmunk62 {

namespace {

void leaveSpace(cpShape* shape) {
    if (shape->space) leave(shape->space, shape);
}
void leaveSpace(cpConstraint* constraint) {
    if (constraint->space) leave(constraint->space, constraint);
}
// A body leaves with the shapes and constraints that hang on it: Chipmunk
// would otherwise keep them pointing at freed memory. One that the separate
// call-outs of an earlier one's leaving freed (it was in no space) is no
// longer on the body.
void leaveSpace(cpBody* body) {
    for (cpShape* shape : shapesOn(body)) {
        if (isOn(body, shape)) leaveSpace(shape);
    }
    for (cpConstraint* constraint : constraintsOn(body)) {
        if (isOn(body, constraint)) leaveSpace(constraint);
    }
    if (body->space) leave(body->space, body);
}

void freeNow(cpShape* shape) {
    takeOff(shape->body, shape);
    ::cpShapeFree(shape);
}
void freeNow(cpConstraint* constraint) {
    takeOff(constraint);
    ::cpConstraintFree(constraint);
}
void freeNow(cpBody* body) {
    orphanMembersOf(body);
    ::cpBodyFree(body);
}

// The spaces that the member's leaving touches: its own, and for a body
// those of its shapes and constraints (which may be in a space it left).
std::vector<cpSpace*> spacesTouched(cpShape* shape) { return {shape->space}; }
std::vector<cpSpace*> spacesTouched(cpConstraint* constraint) { return {constraint->space}; }
std::vector<cpSpace*> spacesTouched(cpBody* body) { return spacesOf(body); }

// Only shapes call out as they leave (their contacts separate): the
// post-step calls of a joint's space run as usual.
SpaceUse::PostSteps postStepsWhileLeaving(cpConstraint*) { return SpaceUse::PostSteps::AsUsual; }
template <class Member>
SpaceUse::PostSteps postStepsWhileLeaving(Member*) {
    return SpaceUse::PostSteps::AfterTheUse;
}

// After the step, query or iteration of a space it touches that is locked;
// otherwise now, with each space it touches in use until it is freed.
template <class Member>
void leaveAndFree(cpSpace*, void* handle, void*) {
    auto* member = static_cast<Member*>(handle);
    const std::vector<cpSpace*> spaces = spacesTouched(member);
    for (cpSpace* space : spaces) {
        if (space && space->locked) {
            putOff(space, leaveAndFree<Member>, member, nullptr);
            return;
        }
    }
    SpaceUses uses(spaces, postStepsWhileLeaving(member));
    leaveSpace(member);
    freeNow(member);
}

template <class Member>
void dispose(Member* member) {
    untrack(member);
    leaveAndFree<Member>(nullptr, member, nullptr);
}

} // namespace

void disposeShape(cpShape* shape) { dispose(shape); }

void disposeConstraint(cpConstraint* constraint) { dispose(constraint); }

bool mayDisposeBody(cpBody* body) {
    return !(body->space && body->space->staticBody == body) ||
           refuse("Cannot free the designated static body of a space: it goes with the space.");
}

bool disposeBody(cpBody* body) {
    if (!mayDisposeBody(body)) return false;
    dispose(body);
    return true;
}

// Shapes and constraints that outlive their body hold no pointer to it:
// they refuse to join a space until they have a body again.
void orphanMembersOf(cpBody* body) {
    for (cpShape* shape : shapesOn(body)) shape->body = nullptr;
    for (cpConstraint* constraint : constraintsOn(body)) {
        if (constraint->a == body) constraint->a = nullptr;
        if (constraint->b == body) constraint->b = nullptr;
    }
    forgetBody(body);
}

} // namespace chipmunk62
