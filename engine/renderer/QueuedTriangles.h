#pragma once

#include "base/RefPtr.h"
#include "base/Types.h"
#include "renderer/GLProgramState.h"
#include "renderer/VertexTypes.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {

class TrianglesCommand;

// The quads and triangles queued in one render queue, copied as they are
// queued: the vertices under the command's model-view, the indices, and the
// material, holding its program state. The render draws from the copies, so
// nothing a script does between the queueing and the render (a node's
// vertices rebuilt, reallocated or freed, its command queued again, the
// program state cache purged) reaches a queued draw, and a node may use its
// command and vertices again as soon as it has queued them. Emptied with
// the queue, when it has been rendered or dropped.
class QueuedTriangles {
public:
    struct Draw {
        GLuint texture = 0;
        RefPtr<GLProgramState> state;
        BlendFunc blend;
        uint64_t materialID = 0; // equal for draws one call may merge; 0 for never merged
        size_t firstVertex = 0;
        size_t firstIndex = 0; // each draw's indices count from its own first vertex
        unsigned int vertexCount = 0;
        unsigned int indexCount = 0;
        unsigned int quadCount = 0;
    };

    // Copies the command; false (and nothing kept) when it draws nothing.
    bool add(const TrianglesCommand& command);
    // The draw last added.
    size_t lastDraw() const { return draws_.size() - 1; }
    const Draw& draw(size_t number) const { return draws_[number]; }
    const V3F_C4B_T2F* verticesOf(const Draw& draw) const { return vertices_.data() + draw.firstVertex; }
    const unsigned short* indicesOf(const Draw& draw) const { return indices_.data() + draw.firstIndex; }
    // Whether a draw binds the name: as its texture or through a texture
    // uniform of its program state.
    bool bindsTexture(GLuint texture) const;
    void clear();

private:
    void copyVertices(const TrianglesCommand& command);
    void copyIndices(const TrianglesCommand& command);

    std::vector<Draw> draws_;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
};

} // namespace cocos2d
