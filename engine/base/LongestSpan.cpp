/*
 * Keeps the longest wall-clock and processor times measured from begin() to end(), each maximum on
 * its own, so the two may come from different spans.
 */
#include "base/LongestSpan.h"

#include <algorithm>
#include <ctime>

namespace cocos2d {

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void LongestSpan::begin() {
    wallStart_ = std::chrono::steady_clock::now();
    cpuStartMs_ = threadCpuMilliseconds();
}

void LongestSpan::end() {
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart_;
    wallMs_ = std::max(wallMs_, wall.count());
    // The matching begin() must have run on this same thread, whose clock both readings use.
    cpuMs_ = std::max(cpuMs_, threadCpuMilliseconds() - cpuStartMs_);
}

void LongestSpan::reset() {
    wallMs_ = 0;
    cpuMs_ = 0;
}

} // namespace cocos2d
