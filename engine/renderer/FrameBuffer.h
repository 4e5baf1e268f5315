#pragma once

#include <epoxy/gl.h>

namespace cocos2d {

// A framebuffer object with an RGBA colour buffer and a 24-bit depth, 8-bit
// stencil buffer. Needs a current GL context for every call; the GL objects
// go with release() or the destructor (in the context they were made in).
class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer() { release(); }
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes (or remakes) the buffers at this size; false when GL refuses.
    bool create(int width, int height);
    void release();
    void bind() const;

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
