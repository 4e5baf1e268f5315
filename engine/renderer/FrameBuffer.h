#pragma once

#include <epoxy/gl.h>

namespace cocos2d {

// A framebuffer object with an RGBA colour buffer (its own, or a texture it
// draws into) and a 24-bit depth, 8-bit stencil buffer. Needs a current GL
// context for every call; the GL objects go with release() or the destructor
// (in the context they were made in).
class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer() { release(); }
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes (or remakes) the buffers at this size, drawing into the texture
    // when one is given (the texture stays its owner's); false when GL
    // refuses. The framebuffer bound before stays bound.
    bool create(int width, int height, GLuint colourTexture = 0);
    void release();
    // Forgets the GL objects without deleting them (their context is gone).
    void abandon() { framebuffer_ = colour_ = depthStencil_ = 0; }
    // Draws into this framebuffer from now on.
    void bind() const;
    // Draws into this framebuffer until restore() is given what begin()
    // answers: the framebuffer bound before. Each caller keeps its own
    // answer, so passes into one framebuffer may nest.
    GLuint begin() const;
    static void restore(GLuint previous);

    GLuint name() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace cocos2d
