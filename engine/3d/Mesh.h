#pragma once

#include "3d/AABB.h"
#include "3d/MeshIndexData.h"
#include "3d/MeshSkin.h"
#include "base/RefPtr.h"
#include "base/Types.h"
#include "math/Mat4.h"

#include <epoxy/gl.h>

#include <string>

namespace cocos2d {

class GLProgramState;
class Renderer;
class Texture2D;

// One drawable part of a model: its geometry, its name, the texture and
// colour of its material, its blend function and whether it shows.
class Mesh : public Ref {
public:
    static Mesh* create(const std::string& name, MeshIndexData* data);
    Mesh();
    ~Mesh() override;

    void setTexture(Texture2D* texture);
    // A file through the texture cache; a file that does not load leaves the
    // texture as it was.
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return texture_.get(); }
    MeshSkin* getSkin() const { return skin_.get(); }
    void setSkin(MeshSkin* skin) { skin_ = skin; }
    int getVertexSizeInBytes() const { return data_ ? data_->getVertexSizeInBytes() : 0; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    GLenum getIndexFormat() const { return data_ ? data_->getIndexFormat() : GL_UNSIGNED_SHORT; }
    GLProgramState* getGLProgramState() const { return programState_.get(); }
    void setGLProgramState(GLProgramState* state);
    GLuint getVertexBuffer() const { return data_ ? data_->getVertexBuffer() : 0; }
    GLuint getIndexBuffer() const { return data_ ? data_->getIndexBuffer() : 0; }
    void calculateAABB();
    const AABB& getAABB() const { return aabb_; }
    bool hasVertexAttrib(int attribute) const;
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    MeshIndexData* getMeshIndexData() const { return data_.get(); }
    void setMeshIndexData(MeshIndexData* data);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    ssize_t getIndexCount() const { return data_ ? data_->getIndexCount() : 0; }
    // Makes the GL buffers now (they are otherwise made at the first draw).
    void bindMeshCommand();
    ssize_t getMeshVertexAttribCount() const;
    // The attribute at the index; null past the list.
    const MeshVertexAttrib* findMeshVertexAttribute(int index) const;
    GLenum getPrimitiveType() const { return data_ ? data_->getPrimitiveType() : GL_TRIANGLES; }

    // The material's colour (its alpha is the material's opacity).
    void setMaterialColor(const Color4F& colour) { materialColour_ = colour; }
    const Color4F& getMaterialColor() const { return materialColour_; }

    // Queues the mesh's draw with the node's world transform and colour.
    struct DrawSettings {
        float globalZOrder = 0.0f;
        Color4F nodeColour{1.0f, 1.0f, 1.0f, 1.0f};
        bool cullEnabled = true;
        GLenum cullFace = GL_BACK;
        bool forceDepthWrite = false;
    };
    void draw(Renderer* renderer, const Mat4& transform, const DrawSettings& settings);

private:
    static void drawNow(MeshIndexData& data, GLuint texture, const BlendFunc& blend, const Mat4& modelViewProjection,
                        const Color4F& colour);

    std::string name_;
    RefPtr<MeshIndexData> data_;
    RefPtr<Texture2D> texture_;
    RefPtr<MeshSkin> skin_;
    RefPtr<GLProgramState> programState_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Color4F materialColour_{1.0f, 1.0f, 1.0f, 1.0f};
    AABB aabb_;
    bool visible_ = true;
};

} // namespace cocos2d
