/*
 * Builds a frame's quads on the CPU and draws them with one indexed call. Placement is baked into
 * each vertex, so quads with different transforms can share that call. The vectors and the two GL
 * buffers live as long as the object, while their contents are rebuilt every frame. A GL context
 * must be current whenever its methods run, and the program and texture stay the caller's to
 * release.
 */
#include "PlainQuadLoop.h"

#include "QuadPlacement.h"

#include <cstddef>

using cocos2d::V3F_C4B_T2F;

PlainQuadLoop::PlainQuadLoop(GLuint program, GLuint texture) : program_(program), texture_(texture) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
}

PlainQuadLoop::~PlainQuadLoop() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void PlainQuadLoop::drawFrame(unsigned int count, unsigned int frame) {
    vertices_.clear();
    indices_.clear();
    for (unsigned int i = 0; i < count; ++i) {
        const cocos2d::Mat4 place = quadPlacement(i, frame);
        const auto base = static_cast<unsigned short>(vertices_.size());
        for (const V3F_C4B_T2F& corner : unitQuadCorners()) {
            V3F_C4B_T2F vertex = corner;
            // Only the position changes; colour and texture coordinates keep the corner's values.
            vertex.vertices = place.transformPoint(corner.vertices);
            vertices_.push_back(vertex);
        }
        // Corners 1 and 2 are the shared diagonal of both triangles. The second quad has base 4
        // and gives 4, 5, 6 and 6, 5, 7.
        for (unsigned short index : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<unsigned short>(base + index));
    }
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source is added unscaled.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(V3F_C4B_T2F)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned short)),
                 indices_.data(), GL_STREAM_DRAW);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    // GL_TRUE scales the bytes to 0..1, so 128 reaches the shader as about 0.5.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));
    // With an index buffer bound, nullptr means offset 0 in it.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
