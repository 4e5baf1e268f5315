#pragma once

#include "base/Types.h"
#include "math/Mat4.h"
#include "renderer/RenderCommand.h"
#include "renderer/VertexTypes.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace cocos2d {

class GLProgramState;

// Vertices and indices of triangles in model space, drawn with a texture, a
// program state and a blend function under a model-view. Consecutive
// commands of equal material are drawn by one call. The renderer copies what
// the command points to as it is queued: the command and its vertices serve
// again (or go) as soon as it has been added.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        const V3F_C4B_T2F* verts = nullptr;
        const unsigned short* indices = nullptr;
        unsigned int vertCount = 0;
        unsigned int indexCount = 0;
    };

    TrianglesCommand() : RenderCommand(Type::TRIANGLES) {}

    void init(float globalOrder, GLuint textureName, GLProgramState* state, const BlendFunc& blend,
              const Triangles& triangles, const Mat4& modelView);

    GLuint getTextureName() const { return textureName_; }
    GLProgramState* getGLProgramState() const { return programState_; }
    const BlendFunc& getBlendType() const { return blend_; }
    const Triangles& getTriangles() const { return triangles_; }
    const Mat4& getModelView() const { return modelView_; }
    // Equal for commands that one draw call may merge; 0 for never merged.
    uint64_t getMaterialID() const { return materialID_; }
    // Quads counted for the renderer's figures (0 for plain triangles).
    unsigned int getQuadCount() const { return quadCount_; }

protected:
    TrianglesCommand(Type type) : RenderCommand(type) {}
    void setQuadCount(unsigned int count) { quadCount_ = count; }

private:
    void computeMaterialID();

    GLuint textureName_ = 0;
    GLProgramState* programState_ = nullptr;
    BlendFunc blend_;
    Triangles triangles_;
    Mat4 modelView_;
    uint64_t materialID_ = 0;
    unsigned int quadCount_ = 0;
};

} // namespace cocos2d
