#pragma once

// Who holds whom among the physics objects the adapter made: the shapes and
// joints made on each body (in a space or not), and the bodies, shapes and
// joints each space holds (its own static body is none of them). Spaces
// are joined and left through the functions here only, so that a body's or
// a space's members are found without looking at every live object.

#include <chipmunk/chipmunk.h>

#include <vector>

namespace chipmunk62 {

// A shape made on (or moved onto) a body, or taken off it; a joint made on
// its two bodies, or freed. A null body holds nothing.
void putOn(cpBody* body, cpShape* shape);
void takeOff(cpBody* body, cpShape* shape);
void putOn(cpConstraint* constraint);
void takeOff(cpConstraint* constraint);
std::vector<cpShape*> shapesOn(cpBody* body);
std::vector<cpConstraint*> constraintsOn(cpBody* body);
bool isOn(cpBody* body, cpShape* shape);
bool isOn(cpBody* body, cpConstraint* constraint);
// The body goes: what was made on it is on nothing any more.
void forgetBody(cpBody* body);
// The spaces that the body and what is made on it are in, each once: its
// own, and those of its shapes and joints (which may be in another space,
// or in one while the body is in none).
std::vector<cpSpace*> spacesOf(cpBody* body);

// Chipmunk's own membership calls, noted (a removal may call scripts back).
void enter(cpSpace* space, cpBody* body);
void enter(cpSpace* space, cpShape* shape);
void enter(cpSpace* space, cpConstraint* constraint);
void leave(cpSpace* space, cpBody* body);
void leave(cpSpace* space, cpShape* shape);
void leave(cpSpace* space, cpConstraint* constraint);
// Every member leaves the space at once, as it is about to be freed
// (PhysicsSpaceTeardown): nothing calls out, and the space's pairs end
// with it (endArbitersOf).
void leaveAll(cpSpace* space);
std::vector<cpBody*> bodiesIn(cpSpace* space);
std::vector<cpShape*> shapesIn(cpSpace* space);
std::vector<cpConstraint*> constraintsIn(cpSpace* space);
// The bodies that something in the space hangs on (a shape or a joint)
// while they are in no space: never added, or taken out while their shapes
// or joints stayed. A body with a shape or joint in one space joins no
// other (see mayJoin).
std::vector<cpBody*> bodiesOutside(cpSpace* space);
// Whether the body may join the space: refused while any of its shapes or
// joints is in another one.
bool mayJoin(cpSpace* space, cpBody* body);

} // namespace chipmunk62
