#pragma once

// What the bindings keep per space: the roots of the members added through
// Space methods, and the pending post-step calls.

#include <chipmunk/chipmunk.h>
#include <jsapi.h>

namespace jsb::physics {

// Roots the member's script object under the label until it leaves.
void rootMember(JSContext* cx, void* member, JSObject* object, cpSpace* space, const char* label);
void unrootMember(JSContext* cx, void* member);
// Lets go of the roots of every member of the space.
void unrootMembersOf(cpSpace* space);

// Holds the function until the space runs it (once) or is freed.
bool addPostStep(JSContext* cx, cpSpace* space, JS::HandleValue function);
void dropPostStepsOf(cpSpace* space);

void forgetMemberRoots();
void forgetPostSteps();

} // namespace jsb::physics
