#include "physics/PhysicsMembership.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace chipmunk62 {

namespace {

// The members of each holder; a holder that holds nothing has no entry.
template <class Member>
class MemberIndex {
public:
    void add(const void* holder, Member* member) {
        if (holder) members_[holder].insert(member);
    }
    void remove(const void* holder, Member* member) {
        auto found = members_.find(holder);
        if (found == members_.end()) return;
        found->second.erase(member);
        if (found->second.empty()) members_.erase(found);
    }
    std::vector<Member*> of(const void* holder) const {
        auto found = members_.find(holder);
        if (found == members_.end()) return {};
        return std::vector<Member*>(found->second.begin(), found->second.end());
    }
    bool holds(const void* holder, Member* member) const {
        auto found = members_.find(holder);
        return found != members_.end() && found->second.count(member) != 0;
    }
    void forget(const void* holder) { members_.erase(holder); }

private:
    std::unordered_map<const void*, std::unordered_set<Member*>> members_;
};

MemberIndex<cpShape> shapesOfBody;
MemberIndex<cpConstraint> constraintsOfBody;
MemberIndex<cpBody> bodiesOfSpace;
MemberIndex<cpShape> shapesOfSpace;
MemberIndex<cpConstraint> constraintsOfSpace;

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

} // namespace

void putOn(cpBody* body, cpShape* shape) { shapesOfBody.add(body, shape); }

void takeOff(cpBody* body, cpShape* shape) { shapesOfBody.remove(body, shape); }

void putOn(cpConstraint* constraint) {
    constraintsOfBody.add(constraint->a, constraint);
    constraintsOfBody.add(constraint->b, constraint);
}

void takeOff(cpConstraint* constraint) {
    constraintsOfBody.remove(constraint->a, constraint);
    constraintsOfBody.remove(constraint->b, constraint);
}

std::vector<cpShape*> shapesOn(cpBody* body) { return shapesOfBody.of(body); }

std::vector<cpConstraint*> constraintsOn(cpBody* body) { return constraintsOfBody.of(body); }

bool isOn(cpBody* body, cpShape* shape) { return shapesOfBody.holds(body, shape); }

bool isOn(cpBody* body, cpConstraint* constraint) { return constraintsOfBody.holds(body, constraint); }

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
    std::sort(spaces.begin(), spaces.end());
    spaces.erase(std::unique(spaces.begin(), spaces.end()), spaces.end());
    return spaces;
}

void enter(cpSpace* space, cpBody* body) { joinNoted(space, body, ::cpSpaceAddBody, bodiesOfSpace); }

void enter(cpSpace* space, cpShape* shape) { joinNoted(space, shape, ::cpSpaceAddShape, shapesOfSpace); }

void enter(cpSpace* space, cpConstraint* constraint) {
    joinNoted(space, constraint, ::cpSpaceAddConstraint, constraintsOfSpace);
}

void leave(cpSpace* space, cpBody* body) { leaveNoted(space, body, ::cpSpaceRemoveBody, bodiesOfSpace); }

void leave(cpSpace* space, cpShape* shape) { leaveNoted(space, shape, ::cpSpaceRemoveShape, shapesOfSpace); }

void leave(cpSpace* space, cpConstraint* constraint) {
    leaveNoted(space, constraint, ::cpSpaceRemoveConstraint, constraintsOfSpace);
}

std::vector<cpBody*> bodiesIn(cpSpace* space) { return bodiesOfSpace.of(space); }

std::vector<cpShape*> shapesIn(cpSpace* space) { return shapesOfSpace.of(space); }

std::vector<cpConstraint*> constraintsIn(cpSpace* space) { return constraintsOfSpace.of(space); }

} // namespace chipmunk62
