/*
 * Marks an armature as entered for the life of a guard object, so that nested walks over armatures
 * end even when displays form a loop.
 */
#include "studio/armature/ArmatureWalkGuard.h"

#include "2d/Node.h"
#include "base/Log.h"

namespace cocostudio {

ArmatureWalkGuard::ArmatureWalkGuard(ArmatureWalk& walk, bool& inside) : walk_(walk) {
    if (inside) {
        if (!walk.toldLoop) cocos2d::log("%s: an armature is reached inside itself; the inner one is left out", walk.name);
        walk.toldLoop = true;
        return;
    }
    if (walk.depth >= cocos2d::Node::kMaxVisitDepth) {
        if (!walk.toldDepth) {
            cocos2d::log("%s: armatures nest deeper than %zu; the deeper ones are left out", walk.name,
                         cocos2d::Node::kMaxVisitDepth);
        }
        walk.toldDepth = true;
        return;
    }
    inside_ = &inside;
    inside = true;
    ++walk.depth;
}

ArmatureWalkGuard::~ArmatureWalkGuard() {
    // A refused guard changed neither the flag nor the depth. Clearing the flag here would open an
    // armature that an outer guard is still inside.
    if (!inside_) return;
    *inside_ = false;
    --walk_.depth;
}

} // namespace cocostudio
