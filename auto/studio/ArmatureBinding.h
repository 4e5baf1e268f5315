#pragma once

// What the armature tables of the studio unit share: the engine classes and
// the default of the play functions.

#include "auto/studio/StudioClasses.h"
#include "studio/ArmatureTypes.h"

namespace jsb {
namespace defaults {
// "Take the movement's own value" for a duration or loop flag.
constexpr int movementOwnValue = -1;
} // namespace defaults
} // namespace jsb
