#pragma once

#include "3d/AABB.h"
#include "3d/MeshVertexAttrib.h"
#include "base/Ref.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace cocos2d {

// The geometry of a mesh: interleaved float vertices with their attribute
// list, indexed triangles (16-bit indices while they fit, else 32-bit), the
// bounding box, and the GL buffers made from them on first use in a context.
class MeshIndexData : public Ref {
public:
    // Null when an index points past the vertices or the layout does not
    // divide the vertex data.
    static MeshIndexData* create(const std::string& id, std::vector<float> vertices,
                                 std::vector<MeshVertexAttrib> attributes, const std::vector<uint32_t>& indices);
    ~MeshIndexData() override;

    const std::string& getId() const { return id_; }
    const std::vector<MeshVertexAttrib>& getAttributes() const { return attributes_; }
    int getVertexSizeInBytes() const { return vertexSizeInBytes_; }
    ssize_t getIndexCount() const { return static_cast<ssize_t>(indexCount_); }
    GLenum getIndexFormat() const { return wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT; }
    GLenum getPrimitiveType() const { return GL_TRIANGLES; }
    const AABB& getAABB() const { return aabb_; }
    // The buffers' GL names, made when a context is current; 0 otherwise.
    GLuint getVertexBuffer();
    GLuint getIndexBuffer();
    // Binds both buffers and points the attributes at the vertex buffer.
    bool bind();

private:
    void computeAABB();
    void makeBuffers();

    std::string id_;
    std::vector<float> vertices_;
    std::vector<MeshVertexAttrib> attributes_;
    std::vector<uint16_t> shortIndices_;
    std::vector<uint32_t> wideIndices32_;
    size_t indexCount_ = 0;
    bool wideIndices_ = false;
    int vertexSizeInBytes_ = 0;
    AABB aabb_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    unsigned int generation_ = 0;
};

} // namespace cocos2d
