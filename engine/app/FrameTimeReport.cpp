/*
 * Times each main-loop frame between beginFrame() and endFrame(), logs the longest whenever the
 * frame count reaches a multiple of every_, then starts afresh.
 */
#include "app/FrameTimeReport.h"

#include "base/EnvironmentCount.h"
#include "base/Log.h"

namespace cocos2d {

FrameTimeReport::FrameTimeReport() : every_(positiveCountFromEnvironment("ENGINE_REPORT_FRAMES")) {}

void FrameTimeReport::beginFrame() {
    if (enabled()) longest_.begin();
}

void FrameTimeReport::endFrame(long frames) {
    // This return also keeps the modulo below from dividing by zero.
    if (!enabled()) return;
    longest_.end();
    if (frames % every_ != 0) return;
    log("Frames: %ld, longest of the last %ld: %.2f ms, %.2f ms of the main thread", frames, every_, longest_.wallMs(),
        longest_.cpuMs());
    longest_.reset();
}

} // namespace cocos2d
