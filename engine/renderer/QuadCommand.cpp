/*
 * Views an array of quads as a flat run of vertices, four to a quad, and sets no index pointer,
 * because QueuedTriangles writes the six indices of a quad itself.
 */
#include "renderer/QuadCommand.h"

namespace cocos2d {

void QuadCommand::init(float globalOrder, GLuint textureName, GLProgramState* state, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, unsigned int quadCount, const Mat4& modelView) {
    Triangles triangles;
    triangles.verts = reinterpret_cast<const V3F_C4B_T2F*>(quads);
    triangles.vertCount = quadCount * 4;
    triangles.indexCount = quadCount * 6;
    TrianglesCommand::init(globalOrder, textureName, state, blend, triangles, modelView);
    setQuadCount(quadCount);
}

} // namespace cocos2d
