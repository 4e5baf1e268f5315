/*
 * Checks and stores interleaved geometry, then uploads it lazily. create() refuses bad input
 * before it builds the object, so the other methods can rely on whole vertices and indices in
 * range. The buffer getters and bind() all go through makeBuffers(), which uploads once per GL
 * context. The arrays stay in memory after the upload, so that a new context can be filled again.
 */
#include "3d/MeshIndexData.h"

#include "renderer/GLStateCache.h"

#include <algorithm>
#include <limits>

namespace cocos2d {

MeshIndexData* MeshIndexData::create(const std::string& id, std::vector<float> vertices,
                                     std::vector<MeshVertexAttrib> attributes, const std::vector<uint32_t>& indices) {
    // The attribute sizes give the vertex length: 3 + 3 + 2 makes 8 floats, so 24 floats are 3
    // vertices. Fewer than 3 is refused because computeAABB() reads three floats from each vertex.
    int floatsPerVertex = 0;
    for (const MeshVertexAttrib& attribute : attributes) floatsPerVertex += attribute.size;
    if (floatsPerVertex < 3 || vertices.size() % static_cast<size_t>(floatsPerVertex) != 0) return nullptr;
    const size_t vertexCount = vertices.size() / static_cast<size_t>(floatsPerVertex);
    for (uint32_t index : indices) {
        if (index >= vertexCount) return nullptr;
    }
    auto* data = new MeshIndexData();
    data->id_ = id;
    data->vertices_ = std::move(vertices);
    data->attributes_ = std::move(attributes);
    data->vertexSizeInBytes_ = floatsPerVertex * static_cast<int>(sizeof(float));
    data->indexCount_ = indices.size();
    // 65535 vertices still use 16-bit indices, the highest being 65534; from 65536 on, the indices
    // are 32-bit. Only one of the two arrays is filled.
    data->wideIndices_ = vertexCount > std::numeric_limits<uint16_t>::max();
    if (data->wideIndices_) {
        data->wideIndices32_ = indices;
    } else {
        data->shortIndices_.assign(indices.begin(), indices.end());
    }
    // Needs vertices_ and vertexSizeInBytes_ to be set already.
    data->computeAABB();
    data->autorelease();
    return data;
}

MeshIndexData::~MeshIndexData() {
    // Buffer names belong to the context that made them. After a context change the same numbers
    // could name other buffers, so they are deleted only while the generation still matches.
    if (GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    }
}

void MeshIndexData::computeAABB() {
    const size_t stride = static_cast<size_t>(vertexSizeInBytes_) / sizeof(float);
    // Without vertices the box stays as it was built by default.
    if (vertices_.empty()) return;
    Vec3 low(vertices_[0], vertices_[1], vertices_[2]);
    Vec3 high = low;
    // The first three floats of each vertex are taken as its position, so the position has to lead
    // the attribute list.
    for (size_t at = 0; at + 2 < vertices_.size(); at += stride) {
        low = Vec3(std::min(low.x, vertices_[at]), std::min(low.y, vertices_[at + 1]), std::min(low.z, vertices_[at + 2]));
        high = Vec3(std::max(high.x, vertices_[at]), std::max(high.y, vertices_[at + 1]),
                    std::max(high.z, vertices_[at + 2]));
    }
    aabb_ = AABB(low, high);
}

void MeshIndexData::makeBuffers() {
    if (!GL::isContextAvailable()) return;
    if (generation_ != GL::contextGeneration()) {
        vertexBuffer_ = indexBuffer_ = 0; // made in an earlier context
        generation_ = GL::contextGeneration();
    }
    // The two buffers are made together, so the vertex buffer's name stands for both.
    if (vertexBuffer_) return;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    GL::bindVertexBuffer(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const void* indexData = wideIndices_ ? static_cast<const void*>(wideIndices32_.data()) : shortIndices_.data();
    const size_t indexSize = wideIndices_ ? sizeof(uint32_t) : sizeof(uint16_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount_ * indexSize), indexData, GL_STATIC_DRAW);
}

GLuint MeshIndexData::getVertexBuffer() {
    makeBuffers();
    return vertexBuffer_;
}

GLuint MeshIndexData::getIndexBuffer() {
    makeBuffers();
    return indexBuffer_;
}

bool MeshIndexData::bind() {
    makeBuffers();
    if (!vertexBuffer_) return false;
    GL::bindVertexBuffer(vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    uint32_t flags = 0;
    // One bit for each attribute number: attributes 0 and 2 give 1 | 4 = 5. The numbers must lie
    // between 0 and 31.
    for (const MeshVertexAttrib& attribute : attributes_) flags |= 1u << attribute.vertexAttrib;
    GL::enableVertexAttribs(flags);
    size_t offset = 0;
    for (const MeshVertexAttrib& attribute : attributes_) {
        glVertexAttribPointer(static_cast<GLuint>(attribute.vertexAttrib), attribute.size, attribute.type, GL_FALSE,
                              vertexSizeInBytes_, reinterpret_cast<GLvoid*>(offset));
        // Offsets grow by attribSizeBytes while the stride counts four bytes per component, so the
        // two agree only if each attribSizeBytes is four times its size.
        offset += static_cast<size_t>(attribute.attribSizeBytes);
    }
    return true;
}

} // namespace cocos2d
