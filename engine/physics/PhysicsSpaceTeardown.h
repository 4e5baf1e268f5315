#pragma once

// Every member of a space that is about to be freed leaves it at once, at a
// cost in the number of members and pairs: Chipmunk's removals, one member
// at a time, each look through the space's lists. Nothing calls out: the
// pairs end with the space (endArbitersOf), without their separate
// call-outs. Afterwards the bodies, shapes and joints
// are as Chipmunk's removals leave them: in no space, awake, off every
// list of the space (their bodies' lists of shapes, joints and pairs
// included, a body outside the space keeping what it has in other
// spaces), and the space's own lists hold nothing for its freeing to touch.

#include <chipmunk/chipmunk.h>

#include <vector>

namespace chipmunk62 {

struct SpaceMembers {
    // In the space, sleeping or not (its own static body is none of them).
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;
    std::vector<cpConstraint*> constraints;
    // In no space, with shapes or joints in this one.
    std::vector<cpBody*> outside;
};

void detachMembers(cpSpace* space, const SpaceMembers& members);

} // namespace chipmunk62
