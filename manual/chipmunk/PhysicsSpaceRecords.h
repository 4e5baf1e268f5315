#pragma once

// What the bindings keep per space besides its collision handlers: the
// script objects of the members added through Space methods, and the
// pending post-step calls. A space that a Space object owns has them traced
// by that object; a space known only by handle roots them (PhysicsKeptValue).

#include <chipmunk/chipmunk.h>
#include <jsapi.h>

namespace jsb::physics {

// Keeps the member's script object while the member is in the space.
void keepMember(JSContext* cx, void* member, JSObject* object, cpSpace* space, const char* label);
void releaseMember(void* member);
// Lets go of the objects of every member of the space.
void releaseMembersOf(cpSpace* space);

// Holds the function until the space runs it (once) or goes.
bool addPostStep(JSContext* cx, cpSpace* space, JS::HandleValue function);
void dropPostStepsOf(cpSpace* space);

// The arbiter objects that its call-outs were given stand for nothing once
// their pair ends or the space goes: Chipmunk hands an ended pair's arbiter
// memory to a later pair, and its arbiters' memory goes with the space. The
// adapter tells endArbiterObjects of every pair that ends or begins, under
// whatever handler (chipmunk62::watchEndedArbiters).
void noteArbiterObject(cpSpace* space, cpArbiter* arbiter);
void endArbiterObjects(cpSpace* space, cpArbiter* arbiter);
void forgetArbiterObjectsOf(cpSpace* space);

// The owning Space object's share of the tracing.
void traceMembersAndPostSteps(JSTracer* trc, cpSpace* space);

void forgetMembers();
void forgetPostSteps();
void forgetArbiterObjects();

} // namespace jsb::physics
