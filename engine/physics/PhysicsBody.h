#pragma once

#include "base/Ref.h"

namespace cocos2d {

// A body of the physics world as a node holds it. Nothing simulates bodies
// yet: a node only keeps (and retains) the one it is given.
class PhysicsBody : public Ref {};

} // namespace cocos2d
