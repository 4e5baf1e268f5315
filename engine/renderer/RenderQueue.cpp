#include "renderer/RenderQueue.h"

#include "renderer/MeshCommand.h"
#include "renderer/RenderCommand.h"
#include "renderer/TrianglesCommand.h"

#include <algorithm>

namespace cocos2d {

void RenderQueue::push_back(RenderCommand* command) {
    Entry entry{command, 0, command->getGlobalOrder()};
    if (command->isTriangles()) {
        if (!triangles_.add(*static_cast<const TrianglesCommand*>(command))) return;
        entry.command = nullptr;
        entry.triangles = triangles_.lastDraw();
    }
    const float z = entry.globalOrder;
    if (z < 0.0f) {
        negative_.push_back(entry);
    } else if (z > 0.0f) {
        positive_.push_back(entry);
    } else if (command->getType() == RenderCommand::Type::MESH) {
        auto* mesh = static_cast<MeshCommand*>(command);
        (mesh->isTransparent() ? transparent3D_ : opaque3D_).push_back(entry);
    } else {
        zero_.push_back(entry);
    }
}

void RenderQueue::sort() {
    auto byGlobalZ = [](const Entry& a, const Entry& b) { return a.globalOrder < b.globalOrder; };
    std::stable_sort(negative_.begin(), negative_.end(), byGlobalZ);
    std::stable_sort(positive_.begin(), positive_.end(), byGlobalZ);
    std::stable_sort(transparent3D_.begin(), transparent3D_.end(), [](const Entry& a, const Entry& b) {
        return static_cast<const MeshCommand*>(a.command)->getDepth() >
               static_cast<const MeshCommand*>(b.command)->getDepth();
    });
}

void RenderQueue::clear() {
    negative_.clear();
    opaque3D_.clear();
    transparent3D_.clear();
    zero_.clear();
    positive_.clear();
    triangles_.clear();
}

} // namespace cocos2d
