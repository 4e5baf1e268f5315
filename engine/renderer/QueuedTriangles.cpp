/*
 * Copies queued quads and triangles into shared vertex and index arrays, with one Draw per command
 * telling where its part starts and how long it is. add() notes the starts, copies, and then
 * counts the indices really kept. Vertices are stored already transformed and indices stay
 * relative to the draw's first vertex, so the renderer can join draws of different nodes by adding
 * a base to their indices.
 */
#include "renderer/QueuedTriangles.h"

#include "renderer/TrianglesCommand.h"

#include <algorithm>

namespace cocos2d {

namespace {

// Corners of a quad's two triangles.
constexpr unsigned short quadCorners[] = {0, 1, 2, 2, 1, 3};

// A quad command passes without indices, since copyIndices() makes them from quadCorners.
bool drawsNothing(const TrianglesCommand& command) {
    const TrianglesCommand::Triangles& triangles = command.getTriangles();
    const bool isQuad = command.getType() == RenderCommand::Type::QUAD;
    return !triangles.verts || triangles.vertCount == 0 || (!isQuad && !triangles.indices);
}

} // namespace

bool QueuedTriangles::add(const TrianglesCommand& command) {
    if (drawsNothing(command)) return false;
    // The index count is known once the indices are copied.
    Draw draw{command.getTextureName(), command.getGLProgramState(), command.getBlendType(), command.getMaterialID(),
              vertices_.size(), indices_.size(), command.getTriangles().vertCount, 0, command.getQuadCount()};
    copyVertices(command);
    copyIndices(command);
    draw.indexCount = static_cast<unsigned int>(indices_.size() - draw.firstIndex);
    draws_.push_back(std::move(draw));
    return true;
}

void QueuedTriangles::copyVertices(const TrianglesCommand& command) {
    const TrianglesCommand::Triangles& triangles = command.getTriangles();
    const Mat4& modelView = command.getModelView();
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), triangles.verts, triangles.verts + triangles.vertCount);
    if (modelView.isIdentity()) return;
    // Starts at this command's first vertex: the ones before it were transformed when their own
    // commands were added.
    for (size_t i = first; i < vertices_.size(); ++i) {
        vertices_[i].vertices = modelView.transformPoint(vertices_[i].vertices);
    }
}

void QueuedTriangles::copyIndices(const TrianglesCommand& command) {
    const TrianglesCommand::Triangles& triangles = command.getTriangles();
    if (command.getType() == RenderCommand::Type::QUAD) {
        for (unsigned int quad = 0; quad < command.getQuadCount(); ++quad) {
            // The second quad (quad = 1) gets 4, 5, 6 and 6, 5, 7.
            for (unsigned short corner : quadCorners) indices_.push_back(static_cast<unsigned short>(quad * 4 + corner));
        }
        return;
    }
    for (unsigned int i = 0; i < triangles.indexCount; ++i) {
        // An index past the vertices draws nothing.
        if (triangles.indices[i] < triangles.vertCount) indices_.push_back(triangles.indices[i]);
    }
}

bool QueuedTriangles::bindsTexture(GLuint texture) const {
    return std::any_of(draws_.begin(), draws_.end(), [texture](const Draw& draw) {
        return draw.texture == texture || (draw.state && draw.state->bindsTexture(texture));
    });
}

void QueuedTriangles::clear() {
    // Dropping the draws also lets go of the program states they hold.
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

} // namespace cocos2d
