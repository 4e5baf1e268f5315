#pragma once

#include "renderer/FrameBuffer.h"

#include <memory>

namespace cocos2d {

// A desktop GL 3.3 compatibility context without any window or display:
// EGL on Mesa's surfaceless platform, drawing into a framebuffer object of
// the frame size with depth and stencil.
class OffscreenContext {
public:
    // Null when the machine offers no such context.
    static std::unique_ptr<OffscreenContext> create(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    // Gives the framebuffer the new size; false (old size kept) when refused.
    bool resize(int width, int height);
    // Ends a frame: waits until GL has drawn it.
    void finishFrame();
    const FrameBuffer& framebuffer() const { return framebuffer_; }

private:
    OffscreenContext() = default;
    bool open(int width, int height);

    void* display_ = nullptr;
    void* context_ = nullptr;
    FrameBuffer framebuffer_;
};

} // namespace cocos2d
