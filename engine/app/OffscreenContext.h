#pragma once

#include "renderer/FrameBuffer.h"

#include <memory>

namespace cocos2d {

// A desktop GL 3.3 compatibility context without any window or display:
// EGL on Mesa's surfaceless platform, drawing into a framebuffer object of
// the frame size with depth and stencil.
//
// A context is current on one thread at a time: one made on a thread of its
// own is released there, then made current on the thread that draws.
class OffscreenContext {
public:
    // Made current on the calling thread; null when the machine offers no
    // such context.
    static std::unique_ptr<OffscreenContext> create(int width, int height);
    // Made on the calling thread, its framebuffer cleared once (so that the
    // driver's first-use work is done there too), then released with the
    // calling thread's EGL state: current on no thread until one calls
    // makeCurrent(). Null as for create().
    static std::unique_ptr<OffscreenContext> createReleased(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current on the calling thread, drawing into its
    // framebuffer; false when EGL refuses (it is current on another thread).
    bool makeCurrent();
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
