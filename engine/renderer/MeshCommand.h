#pragma once

#include "renderer/RenderCommand.h"

#include <epoxy/gl.h>

#include <functional>

namespace cocos2d {

// One draw of the 3D group: the renderer runs the opaque ones first, then the
// transparent ones from the farthest to the nearest, all with the depth test
// on. Its function draws with GL through the state cache; the renderer sets
// the depth writes and the culling the command asks for.
class MeshCommand : public RenderCommand {
public:
    MeshCommand() : RenderCommand(Type::MESH) {}

    void init(float globalOrder, bool transparent, float depthInView) {
        setGlobalOrder(globalOrder);
        transparent_ = transparent;
        depth_ = depthInView;
    }
    void setCulling(bool enabled, GLenum face) {
        cullEnabled_ = enabled;
        cullFace_ = face;
    }
    void setForceDepthWrite(bool force) { forceDepthWrite_ = force; }
    // An opaque draw that leaves the depth buffer alone (a sky box).
    void setOpaqueDepthWrite(bool write) { opaqueDepthWrite_ = write; }
    // Whether it writes depth: opaque draws do, transparent ones only when forced.
    bool writesDepth() const { return transparent_ ? forceDepthWrite_ : opaqueDepthWrite_; }

    bool isTransparent() const { return transparent_; }
    float getDepth() const { return depth_; }
    bool isCullEnabled() const { return cullEnabled_; }
    GLenum getCullFace() const { return cullFace_; }
    void execute() const {
        if (func) func();
    }

    std::function<void()> func;

private:
    bool transparent_ = false;
    bool forceDepthWrite_ = false;
    bool opaqueDepthWrite_ = true;
    bool cullEnabled_ = true;
    GLenum cullFace_ = GL_BACK;
    float depth_ = 0.0f;
};

} // namespace cocos2d
