#include "renderer/RenderQueue.h"

#include "renderer/MeshCommand.h"
#include "renderer/RenderCommand.h"

#include <algorithm>

namespace cocos2d {

void RenderQueue::push_back(RenderCommand* command) {
    const float z = command->getGlobalOrder();
    if (z < 0.0f) {
        negative_.push_back(command);
    } else if (z > 0.0f) {
        positive_.push_back(command);
    } else if (command->getType() == RenderCommand::Type::MESH) {
        auto* mesh = static_cast<MeshCommand*>(command);
        (mesh->isTransparent() ? transparent3D_ : opaque3D_).push_back(command);
    } else {
        zero_.push_back(command);
    }
}

void RenderQueue::sort() {
    auto byGlobalZ = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    std::stable_sort(negative_.begin(), negative_.end(), byGlobalZ);
    std::stable_sort(positive_.begin(), positive_.end(), byGlobalZ);
    std::stable_sort(transparent3D_.begin(), transparent3D_.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return static_cast<const MeshCommand*>(a)->getDepth() > static_cast<const MeshCommand*>(b)->getDepth();
    });
}

void RenderQueue::clear() {
    negative_.clear();
    opaque3D_.clear();
    transparent3D_.clear();
    zero_.clear();
    positive_.clear();
}

} // namespace cocos2d
