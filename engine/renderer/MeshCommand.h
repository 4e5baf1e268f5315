#pragma once

#include "renderer/RenderCommand.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace cocos2d {

// One draw of the 3D group: the renderer runs the opaque ones first, then the
// transparent ones from the farthest to the nearest, all with the depth test
// on. Its function draws with GL through the state cache; the renderer sets
// the depth writes and the culling the command asks for.
//
// The function binds texture names read when it was queued, and the command
// lists them: deleting one while the command waits keeps the name until the
// render is over (see GL::deleteTexture), so the draw shows what it was
// queued with.
class MeshCommand : public RenderCommand {
public:
    // The most names one draw binds: a terrain's alpha map and four detail maps.
    static constexpr size_t maxTextures = 5;
    using TextureNames = std::array<GLuint, maxTextures>;

    MeshCommand() : RenderCommand(Type::MESH) {}

    // Binds no texture until it is given some.
    void init(float globalOrder, bool transparent, float depthInView) {
        setGlobalOrder(globalOrder);
        transparent_ = transparent;
        depth_ = depthInView;
        textures_ = {};
    }
    // The names the function binds (0 for none).
    void setTextures(const TextureNames& names) { textures_ = names; }
    void setTexture(GLuint name) { textures_ = {name}; }
    bool bindsTexture(GLuint name) const {
        return name != 0 && std::find(textures_.begin(), textures_.end(), name) != textures_.end();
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
    TextureNames textures_{};
};

} // namespace cocos2d
