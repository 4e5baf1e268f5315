#pragma once

#include "base/LongestSpan.h"

namespace cocos2d {

// ENGINE_REPORT_FRAMES=N: every N frames of the main loop a line gives the
// longest of those N frames, on the wall clock and in the main thread's
// processor time (which other programs on a busy machine do not stretch):
// "Frames: <count>, longest of the last N: <wall> ms, <cpu> ms of the main
// thread". For the benchmarks that watch a long run; off when unset.
class FrameTimeReport {
public:
    // Reads the setting.
    FrameTimeReport();

    bool enabled() const { return every_ > 0; }
    void beginFrame();
    // Ends the frame counted as `frames` (from 1) and prints when due.
    void endFrame(long frames);

private:
    long every_ = 0;
    LongestSpan longest_;
};

} // namespace cocos2d
