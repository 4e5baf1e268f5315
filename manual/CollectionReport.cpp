#include "CollectionReport.h"

#include "base/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <js/GCAPI.h>

namespace collectionreport {

namespace {

struct Watch {
    bool on = false;
    long collections = 0;
    std::chrono::steady_clock::time_point wallStart;
    double cpuStartMs = 0;
    double longestWallMs = 0;
    double longestCpuMs = 0;
};
Watch watch;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void onSlice(JSContext*, JS::GCProgress progress, const JS::GCDescription&) {
    if (progress == JS::GC_CYCLE_BEGIN) ++watch.collections;
    if (progress == JS::GC_SLICE_BEGIN) {
        watch.wallStart = std::chrono::steady_clock::now();
        watch.cpuStartMs = threadCpuMs();
    }
    if (progress == JS::GC_SLICE_END) {
        const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - watch.wallStart;
        watch.longestWallMs = std::max(watch.longestWallMs, wall.count());
        watch.longestCpuMs = std::max(watch.longestCpuMs, threadCpuMs() - watch.cpuStartMs);
    }
}

} // namespace

void attach(JSContext* cx) {
    const char* setting = std::getenv("SCRIPT_REPORT_COLLECTIONS");
    watch = Watch();
    watch.on = setting && std::strcmp(setting, "1") == 0;
    if (watch.on) JS::SetGCSliceCallback(cx, onSlice);
}

void detach(JSContext* cx) {
    if (!watch.on) return;
    JS::SetGCSliceCallback(cx, nullptr);
    cocos2d::log("Collections: %ld, longest slice %.2f ms, %.2f ms of the main thread", watch.collections,
                 watch.longestWallMs, watch.longestCpuMs);
    watch.on = false;
}

} // namespace collectionreport
