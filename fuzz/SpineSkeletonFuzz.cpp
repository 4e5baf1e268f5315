// Feeds arbitrary bytes to the skeleton reader as skeleton JSON, then poses
// and plays what it accepts: every animation on a track for a few steps,
// with the world vertices of every attachment shown.
#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonJson.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto skeletonData = spine::SkeletonJson::read(std::string(reinterpret_cast<const char*>(data), size), nullptr, 1,
                                                  &error);
    if (!skeletonData) return 0;
    spine::spSkeleton skeleton(skeletonData);
    spine::spAnimationState state;
    std::vector<float> vertices;
    for (const auto& animation : skeletonData->animations) {
        state.setAnimation(0, animation.get(), true);
        for (int step = 0; step < 4; ++step) {
            state.update(0.3f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (const auto& slot : skeleton.slots) {
                if (const auto* textured = dynamic_cast<const spine::TexturedAttachment*>(slot->attachment)) {
                    textured->computeWorldVertices(skeleton, *slot, vertices);
                }
            }
        }
    }
    return 0;
}
