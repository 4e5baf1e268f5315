/*
 * Records which members each body and each space holds, in maps kept beside Chipmunk's own lists.
 * enter and leave make the Chipmunk call first, then update the space's index, then settle which
 * members hang on a body outside the space, which bodiesOutside reads later. The maps hold bare
 * pointers and the walks read through them, so a shape or joint must be taken off its bodies and
 * out of its space before its memory is freed.
 */
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsSpaceTeardown.h"

#include "base/KeyedList.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <unordered_map>

namespace chipmunk62 {

namespace {

// The members of each holder; a holder that holds nothing has no entry. A
// holder's members are listed and let go of at once at a cost in their
// number alone.
template <class Member>
class MemberIndex {
public:
    void add(const void* holder, Member* member) {
        // A null holder is skipped, so a joint with one null body is listed under the other alone.
        if (holder) members_[holder].put(member, member);
    }
    void remove(const void* holder, Member* member) {
        auto found = members_.find(holder);
        if (found == members_.end()) return;
        found->second.remove(member);
        if (found->second.empty()) members_.erase(found);
    }
    // The list is a copy, so a caller may change the index while it walks it. A member freed
    // during such a walk is still in the copy.
    std::vector<Member*> of(const void* holder) const {
        std::vector<Member*> listed;
        auto found = members_.find(holder);
        if (found == members_.end()) return listed;
        listed.reserve(found->second.entries().size());
        for (const auto& entry : found->second.entries()) listed.push_back(entry.item);
        return listed;
    }
    bool holds(const void* holder, Member* member) {
        auto found = members_.find(holder);
        return found != members_.end() && found->second.contains(member);
    }
    // Holders are known by address alone: an entry left behind would pass to whatever is made
    // later at the same address.
    void forget(const void* holder) { members_.erase(holder); }

private:
    std::unordered_map<const void*, cocos2d::KeyedList<Member*>> members_;
};

MemberIndex<cpShape> shapesOfBody;
MemberIndex<cpConstraint> constraintsOfBody;
MemberIndex<cpBody> bodiesOfSpace;
MemberIndex<cpShape> shapesOfSpace;
MemberIndex<cpConstraint> constraintsOfSpace;
// The shapes and joints of each space that hang on a body in no space.
MemberIndex<cpShape> outsideShapesOfSpace;
MemberIndex<cpConstraint> outsideConstraintsOfSpace;

// A null body is not outside. Chipmunk points a space's own static body at that space, so what
// hangs on it counts as inside.
bool outside(cpSpace* space, cpBody* body) { return body && body->space != space; }
bool hangsOutside(cpSpace* space, cpShape* shape) { return outside(space, shape->body); }
bool hangsOutside(cpSpace* space, cpConstraint* constraint) {
    return outside(space, constraint->a) || outside(space, constraint->b);
}
MemberIndex<cpShape>& outsideIndex(cpShape*) { return outsideShapesOfSpace; }
MemberIndex<cpConstraint>& outsideIndex(cpConstraint*) { return outsideConstraintsOfSpace; }

// Notes whether the member, in the space, hangs on a body outside it.
template <class Member>
void noteHanging(cpSpace* space, Member* member) {
    // Worked out afresh each time, so one call serves a body that joined and one that left;
    // removing a member that is not listed changes nothing.
    if (hangsOutside(space, member)) outsideIndex(member).add(space, member);
    else outsideIndex(member).remove(space, member);
}

// The body joined or left the space: its members there hang inside or
// outside it now.
void noteMembersOf(cpSpace* space, cpBody* body) {
    for (cpShape* shape : shapesOfBody.of(body)) {
        if (shape->space == space) noteHanging(space, shape);
    }
    for (cpConstraint* constraint : constraintsOfBody.of(body)) {
        if (constraint->space == space) noteHanging(space, constraint);
    }
}

// Chipmunk's call, then the index: a member joins once Chipmunk took it,
// and leaves once Chipmunk let it go (its separate call-outs run inside).
template <class Member>
void joinNoted(cpSpace* space, Member* member, Member* (*add)(cpSpace*, Member*), MemberIndex<Member>& index) {
    add(space, member);
    index.add(space, member);
}
template <class Member>
void leaveNoted(cpSpace* space, Member* member, void (*remove)(cpSpace*, Member*), MemberIndex<Member>& index) {
    remove(space, member);
    index.remove(space, member);
}

// A shape or joint joins or leaves the space, noted with the body it hangs on.
template <class Member>
void joinHanging(cpSpace* space, Member* member, Member* (*add)(cpSpace*, Member*), MemberIndex<Member>& index) {
    joinNoted(space, member, add, index);
    noteHanging(space, member);
}
template <class Member>
void leaveHanging(cpSpace* space, Member* member, void (*remove)(cpSpace*, Member*), MemberIndex<Member>& index) {
    leaveNoted(space, member, remove, index);
    outsideIndex(member).remove(space, member);
}

} // namespace

void putOn(cpBody* body, cpShape* shape) { shapesOfBody.add(body, shape); }

void takeOff(cpBody* body, cpShape* shape) { shapesOfBody.remove(body, shape); }

void putOn(cpConstraint* constraint) {
    constraintsOfBody.add(constraint->a, constraint);
    constraintsOfBody.add(constraint->b, constraint);
}

void takeOff(cpConstraint* constraint) {
    // Goes by the bodies the joint names now, so it has to run while a and b are still those it
    // was put on.
    constraintsOfBody.remove(constraint->a, constraint);
    constraintsOfBody.remove(constraint->b, constraint);
}

std::vector<cpShape*> shapesOn(cpBody* body) { return shapesOfBody.of(body); }

std::vector<cpConstraint*> constraintsOn(cpBody* body) { return constraintsOfBody.of(body); }

bool isOn(cpBody* body, cpShape* shape) { return shapesOfBody.holds(body, shape); }

bool isOn(cpBody* body, cpConstraint* constraint) { return constraintsOfBody.holds(body, constraint); }

// Clears this body's side only. A joint stays listed on its other body until takeOff, which then
// finds nothing left to remove for this one.
void forgetBody(cpBody* body) {
    shapesOfBody.forget(body);
    constraintsOfBody.forget(body);
}

std::vector<cpSpace*> spacesOf(cpBody* body) {
    std::vector<cpSpace*> spaces;
    if (body->space) spaces.push_back(body->space);
    for (cpShape* shape : shapesOfBody.of(body)) {
        if (shape->space) spaces.push_back(shape->space);
    }
    for (cpConstraint* constraint : constraintsOfBody.of(body)) {
        if (constraint->space) spaces.push_back(constraint->space);
    }
    // A body in a space with three shapes there gives that space four times; sorting brings the
    // four together so that unique leaves one. The result is in address order.
    std::sort(spaces.begin(), spaces.end());
    spaces.erase(std::unique(spaces.begin(), spaces.end()), spaces.end());
    return spaces;
}

void enter(cpSpace* space, cpBody* body) {
    joinNoted(space, body, ::cpSpaceAddBody, bodiesOfSpace);
    // Chipmunk's call has set body->space by now, so shapes and joints that were in the space
    // before their body stop counting as outside on its account.
    noteMembersOf(space, body);
}

void enter(cpSpace* space, cpShape* shape) { joinHanging(space, shape, ::cpSpaceAddShape, shapesOfSpace); }

void enter(cpSpace* space, cpConstraint* constraint) {
    joinHanging(space, constraint, ::cpSpaceAddConstraint, constraintsOfSpace);
}

void leave(cpSpace* space, cpBody* body) {
    leaveNoted(space, body, ::cpSpaceRemoveBody, bodiesOfSpace);
    // The body's shapes and joints stay in the space. With body->space cleared they now count as
    // outside, and bodiesOutside lists the body.
    noteMembersOf(space, body);
}

void leave(cpSpace* space, cpShape* shape) { leaveHanging(space, shape, ::cpSpaceRemoveShape, shapesOfSpace); }

void leave(cpSpace* space, cpConstraint* constraint) {
    leaveHanging(space, constraint, ::cpSpaceRemoveConstraint, constraintsOfSpace);
}

void leaveAll(cpSpace* space) {
    // The four lists are filled before detachMembers starts, as it clears the space fields that
    // bodiesOutside compares. What is made on each body stays noted.
    detachMembers(space, {bodiesIn(space), shapesIn(space), constraintsIn(space), bodiesOutside(space)});
    bodiesOfSpace.forget(space);
    shapesOfSpace.forget(space);
    constraintsOfSpace.forget(space);
    outsideShapesOfSpace.forget(space);
    outsideConstraintsOfSpace.forget(space);
}

std::vector<cpBody*> bodiesIn(cpSpace* space) { return bodiesOfSpace.of(space); }

std::vector<cpShape*> shapesIn(cpSpace* space) { return shapesOfSpace.of(space); }

std::vector<cpConstraint*> constraintsIn(cpSpace* space) { return constraintsOfSpace.of(space); }

std::vector<cpBody*> bodiesOutside(cpSpace* space) {
    std::vector<cpBody*> bodies;
    for (cpShape* shape : outsideShapesOfSpace.of(space)) {
        if (outside(space, shape->body)) bodies.push_back(shape->body);
    }
    for (cpConstraint* constraint : outsideConstraintsOfSpace.of(space)) {
        // A joint is listed when either body is outside, so each is tested again: with a in the
        // space and b in none, only b is added.
        for (cpBody* body : {constraint->a, constraint->b}) {
            if (outside(space, body)) bodies.push_back(body);
        }
    }
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    return bodies;
}

bool mayJoin(cpSpace* space, cpBody* body) {
    for (cpShape* shape : shapesOfBody.of(body)) {
        // A shape in no space, or already in this one, does not stand in the way.
        if (shape->space && shape->space != space) return false;
    }
    for (cpConstraint* constraint : constraintsOfBody.of(body)) {
        if (constraint->space && constraint->space != space) return false;
    }
    return true;
}

} // namespace chipmunk62
