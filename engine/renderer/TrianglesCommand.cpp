/*
 * Fills a triangle command and derives the material number by which draws are merged. The number
 * is computed last in init(), from the program state as it stands then, so a later change to that
 * state does not reach it.
 */
#include "renderer/TrianglesCommand.h"

#include "renderer/GLProgramState.h"

#include <functional>

namespace cocos2d {

void TrianglesCommand::init(float globalOrder, GLuint textureName, GLProgramState* state, const BlendFunc& blend,
                            const Triangles& triangles, const Mat4& modelView) {
    setGlobalOrder(globalOrder);
    textureName_ = textureName;
    programState_ = state;
    blend_ = blend;
    triangles_ = triangles;
    // Drops a trailing partial triangle: 8 indices become 6.
    if (triangles_.indexCount % 3 != 0) triangles_.indexCount -= triangles_.indexCount % 3;
    modelView_ = modelView;
    computeMaterialID();
}

void TrianglesCommand::computeMaterialID() {
    // A state with values of its own sets them per draw: never merged.
    if (!programState_ || programState_->hasUniformValues() || !programState_->getGLProgram()) {
        materialID_ = 0;
        return;
    }
    const uint64_t parts[] = {programState_->getGLProgram()->getProgram(), textureName_, blend_.src, blend_.dst};
    uint64_t hash = 1469598103934665603ull;
    // Multiplying after each part makes the order count, so swapped blend factors hash
    // differently.
    for (uint64_t part : parts) hash = (hash ^ part) * 1099511628211ull;
    // Zero is reserved for commands that never merge.
    materialID_ = hash == 0 ? 1 : hash;
}

} // namespace cocos2d
