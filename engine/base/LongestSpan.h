#pragma once

#include <chrono>

namespace cocos2d {

// The longest of a run of spans of the calling thread's work (frames, a
// collection's slices), on the wall clock and in that thread's processor
// time, which other programs on a busy machine do not stretch.
class LongestSpan {
public:
    void begin();
    void end();
    double wallMs() const { return wallMs_; }
    double cpuMs() const { return cpuMs_; }
    // Starts a new run.
    void reset();

private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStartMs_ = 0;
    double wallMs_ = 0;
    double cpuMs_ = 0;
};

// The calling thread's processor time so far, in milliseconds.
double threadCpuMilliseconds();

} // namespace cocos2d
