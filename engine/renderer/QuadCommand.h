#pragma once

#include "renderer/TrianglesCommand.h"

namespace cocos2d {

// Quads (two triangles each: top left, bottom left, top right and top right,
// bottom left, bottom right) drawn like triangles; a sprite's command. The
// renderer makes their indices.
class QuadCommand : public TrianglesCommand {
public:
    QuadCommand() : TrianglesCommand(Type::QUAD) {}

    void init(float globalOrder, GLuint textureName, GLProgramState* state, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, unsigned int quadCount, const Mat4& modelView);
};

} // namespace cocos2d
