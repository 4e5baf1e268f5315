#pragma once

#include <cstddef>

namespace cocostudio {

// One kind of walk that goes on from an armature into the armatures its
// bones show (an update, a measure of the box): how deep it is, and whether
// it has told of a refusal yet.
struct ArmatureWalk {
    const char* name;
    size_t depth = 0;
    bool toldLoop = false;
    bool toldDepth = false;
};

// Held by an armature while a walk is inside it. It refuses an armature that
// the walk is inside already (a display that holds its own armature, closed
// where no call could check it) and one nested deeper than drawing goes
// (Node::kMaxVisitDepth); each kind of walk logs its first refusal of each
// sort. A walk that is refused does nothing in that armature.
class ArmatureWalkGuard {
public:
    ArmatureWalkGuard(ArmatureWalk& walk, bool& inside);
    ~ArmatureWalkGuard();
    ArmatureWalkGuard(const ArmatureWalkGuard&) = delete;
    ArmatureWalkGuard& operator=(const ArmatureWalkGuard&) = delete;
    bool entered() const { return inside_ != nullptr; }

private:
    ArmatureWalk& walk_;
    bool* inside_ = nullptr;
};

} // namespace cocostudio
