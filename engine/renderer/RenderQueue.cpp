/*
 * Files each arriving command as a small entry in one of five lists, while its copy goes to the
 * store for its kind. push_back() makes the copy first and files nothing when there is nothing to
 * draw. sort() moves entries only, never the copies, so the number in an entry stays good until
 * clear() empties lists and stores together.
 */
#include "renderer/RenderQueue.h"

#include "renderer/GroupCommand.h"
#include "renderer/RenderCommand.h"
#include "renderer/TrianglesCommand.h"

#include <algorithm>

namespace cocos2d {

bool RenderQueue::copy(const RenderCommand& command, Entry* entry) {
    switch (command.getType()) {
    case RenderCommand::Type::QUAD:
    case RenderCommand::Type::TRIANGLES:
        if (!triangles_.add(static_cast<const TrianglesCommand&>(command))) return false;
        *entry = {Kind::TRIANGLES, triangles_.lastDraw(), command.getGlobalOrder()};
        return true;
    case RenderCommand::Type::CUSTOM:
        customs_.push_back(static_cast<const CustomCommand&>(command));
        *entry = {Kind::CUSTOM, customs_.size() - 1, command.getGlobalOrder()};
        return true;
    case RenderCommand::Type::MESH:
        meshes_.push_back(static_cast<const MeshCommand&>(command));
        *entry = {Kind::MESH, meshes_.size() - 1, command.getGlobalOrder()};
        return true;
    case RenderCommand::Type::GROUP: {
        const int queue = static_cast<const GroupCommand&>(command).getRenderQueueID();
        // A group is kept as a queue number alone, and a negative one stands for no queue.
        if (queue < 0) return false;
        *entry = {Kind::GROUP, static_cast<size_t>(queue), command.getGlobalOrder()};
        return true;
    }
    case RenderCommand::Type::UNKNOWN: break;
    }
    return false;
}

void RenderQueue::push_back(const RenderCommand* command) {
    Entry entry{};
    if (!command || !copy(*command, &entry)) return;
    const float z = entry.globalOrder;
    // Only draws at z 0 reach the 3D lists; a mesh with another z is ordered by that z among the
    // rest. A z that is not a number fails both comparisons and lands with the zeros, so it never
    // reaches the sorts.
    if (z < 0.0f) {
        negative_.push_back(entry);
    } else if (z > 0.0f) {
        positive_.push_back(entry);
    } else if (entry.kind == Kind::MESH) {
        (meshes_[entry.copy].isTransparent() ? transparent3D_ : opaque3D_).push_back(entry);
    } else {
        zero_.push_back(entry);
    }
}

// A group's draws are not looked up here: they sit in a queue of their own, which
// Renderer::bindsTexture() asks in turn.
bool RenderQueue::bindsTexture(GLuint texture) const {
    const auto bindsIt = [texture](const MeshCommand& mesh) { return mesh.bindsTexture(texture); };
    return triangles_.bindsTexture(texture) || std::any_of(meshes_.begin(), meshes_.end(), bindsIt);
}

void RenderQueue::sort() {
    auto byGlobalZ = [](const Entry& a, const Entry& b) { return a.globalOrder < b.globalOrder; };
    std::stable_sort(negative_.begin(), negative_.end(), byGlobalZ);
    std::stable_sort(positive_.begin(), positive_.end(), byGlobalZ);
    // Blending needs what lies behind to be drawn already: depths 5, 9, 2 run as 9, 5, 2.
    std::stable_sort(transparent3D_.begin(), transparent3D_.end(), [this](const Entry& a, const Entry& b) {
        return meshes_[a.copy].getDepth() > meshes_[b.copy].getDepth();
    });
}

void RenderQueue::clear() {
    negative_.clear();
    opaque3D_.clear();
    transparent3D_.clear();
    zero_.clear();
    positive_.clear();
    triangles_.clear();
    customs_.clear();
    meshes_.clear();
}

} // namespace cocos2d
