#include "app/FrameTimeReport.h"

#include "base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace cocos2d {

namespace {

long framesPerReportFromEnvironment() {
    const char* text = std::getenv("ENGINE_REPORT_FRAMES");
    if (!text || !*text) return 0;
    char* end = nullptr;
    const long every = std::strtol(text, &end, 10);
    return (end && *end == '\0' && every > 0) ? every : 0;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

FrameTimeReport::FrameTimeReport() : every_(framesPerReportFromEnvironment()) {}

void FrameTimeReport::beginFrame() {
    if (!enabled()) return;
    wallStart_ = std::chrono::steady_clock::now();
    cpuStartMs_ = threadCpuMs();
}

void FrameTimeReport::endFrame(long frames) {
    if (!enabled()) return;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart_;
    longestWallMs_ = std::max(longestWallMs_, wall.count());
    longestCpuMs_ = std::max(longestCpuMs_, threadCpuMs() - cpuStartMs_);
    if (frames % every_ != 0) return;
    log("Frames: %ld, longest of the last %ld: %.2f ms, %.2f ms of the main thread", frames, every_, longestWallMs_,
        longestCpuMs_);
    longestWallMs_ = 0;
    longestCpuMs_ = 0;
}

} // namespace cocos2d
