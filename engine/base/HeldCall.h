#pragma once

#include "base/RefPtr.h"

#include <utility>

namespace cocos2d {

// A function that calls one of an engine object's members and holds the
// object until the member returns, for the entries through which the window
// and the scheduler reach a node: whatever the member sets off (a script that
// removes the node, or replaces the scene) cannot free it under the member,
// nor under an override that goes on after its base class's part.
template <class Owner, class Member>
auto heldCall(Owner* owner, Member member) {
    return [owner, member](auto&&... arguments) {
        const RefPtr<Owner> hold(owner);
        return (owner->*member)(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace cocos2d
