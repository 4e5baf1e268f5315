#pragma once

#include "renderer/FrameBuffer.h"

#include <cstddef>
#include <memory>

namespace cocos2d {

// An RGBA texture with a framebuffer drawing into it (with depth and
// stencil), lent for one drawing pass: a grid captures its content into one
// between its two steps and gives it back once it has drawn it out. Passes
// one after the other share one target, and what does not draw holds none.
// Given back, a target waits for the next pass of its size; beyond the few
// kept waiting, the one waiting longest is deleted, and so is one that no
// pass took in idleFrames frames while another waits (the passes nested
// deeper once need theirs no more; the last one waits for the next grid).
// Their memory is mapped apart from the heap, so that it goes back to the
// system with them. Main thread, with
// a current context.
class PassTarget {
public:
    // Targets kept waiting at most.
    static constexpr size_t keptWaiting = 4;
    static constexpr unsigned int idleFrames = 60;

    // A target of the size in pixels, one waiting or a new one; null when GL
    // refuses.
    static std::unique_ptr<PassTarget> borrow(int width, int height);
    // Lets the target wait for the next pass (null: nothing).
    static void giveBack(std::unique_ptr<PassTarget> target);
    // At the end of each frame: deletes the targets that waited idle too
    // long, all but the last.
    static void frameEnded();
    // Deletes the targets waiting.
    static void deleteWaiting();
    static size_t waitingCount();

    ~PassTarget();
    PassTarget(const PassTarget&) = delete;
    PassTarget& operator=(const PassTarget&) = delete;

    GLuint texture() const { return texture_; }
    const FrameBuffer& frameBuffer() const { return frameBuffer_; }
    int width() const { return frameBuffer_.width(); }
    int height() const { return frameBuffer_.height(); }

private:
    PassTarget() = default;
    bool make(int width, int height);
    // Whether its GL objects belong to the present context.
    bool live() const;

    GLuint texture_ = 0;
    FrameBuffer frameBuffer_;
    unsigned int generation_ = 0;
    unsigned long givenBackAt_ = 0; // the frames ended by then
};

} // namespace cocos2d
