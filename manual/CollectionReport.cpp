/*
 * Times the collector's work on one context and logs a summary when that context ends. attach
 * clears the shared `watch` and, if the setting asks, installs two collector callbacks; these feed
 * the longest spans and the per-frame total, to which the host adds its own work through
 * hostWorkBegins and hostWorkEnds. detach removes the callbacks and prints. While `watch.on` is
 * false the other calls do nothing.
 */
#include "CollectionReport.h"

#include "base/Log.h"
#include "base/LongestSpan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <js/GCAPI.h>

namespace collectionreport {

namespace {

// The main thread's time that collections took within one frame: the host's
// work at the start of the frame (its slice, the frees it runs), and what
// the collector did on its own during the frame outside it (nursery
// collections, slices it ran itself).
class FrameWork {
public:
    void frameBegins() {
        // A frame lasts from one hostWorkBegins to the next, so what the collector does after
        // hostWorkEnds still counts towards it. The total must be folded into the maximum before
        // it is cleared.
        longestMs_ = std::max(longestMs_, frameMs_);
        frameMs_ = 0;
    }
    void begin() {
        // Spans nest: the host's work holds a slice, which may hold a nursery collection. Only the
        // outermost pair reads the clock, so nothing is counted twice: host work from 10 to 16 ms
        // around a slice from 11 to 15 ms adds 6 ms, not 10.
        if (depth_++ == 0) startMs_ = cocos2d::threadCpuMilliseconds();
    }
    void end() {
        if (--depth_ == 0) frameMs_ += cocos2d::threadCpuMilliseconds() - startMs_;
    }
    // The current frame has not been folded in yet, so it is compared here too.
    double longestMs() const { return std::max(longestMs_, frameMs_); }

private:
    int depth_ = 0;
    double startMs_ = 0;
    double frameMs_ = 0;
    double longestMs_ = 0;
};

struct Watch {
    bool on = false;
    long collections = 0;
    cocos2d::LongestSpan longestSlice;
    cocos2d::LongestSpan longestNurseryCollection;
    FrameWork frameWork;
};
Watch watch;

void onSlice(JSContext*, JS::GCProgress progress, const JS::GCDescription&) {
    // Counted by cycle and not by slice: a collection spread over five slices adds one.
    if (progress == JS::GC_CYCLE_BEGIN) ++watch.collections;
    if (progress == JS::GC_SLICE_BEGIN) {
        watch.longestSlice.begin();
        watch.frameWork.begin();
    }
    if (progress == JS::GC_SLICE_END) {
        watch.longestSlice.end();
        watch.frameWork.end();
    }
}

void onNurseryCollection(JSContext*, JS::GCNurseryProgress progress, JS::GCReason) {
    if (progress == JS::GCNurseryProgress::GC_NURSERY_COLLECTION_START) {
        watch.longestNurseryCollection.begin();
        watch.frameWork.begin();
    }
    if (progress == JS::GCNurseryProgress::GC_NURSERY_COLLECTION_END) {
        watch.longestNurseryCollection.end();
        watch.frameWork.end();
    }
}

} // namespace

void attach(JSContext* cx) {
    const char* setting = std::getenv("SCRIPT_REPORT_COLLECTIONS");
    watch = Watch();
    // Only the exact text "1" turns the watch on.
    watch.on = setting && std::strcmp(setting, "1") == 0;
    if (!watch.on) return;
    JS::SetGCSliceCallback(cx, onSlice);
    JS::SetGCNurseryCollectionCallback(cx, onNurseryCollection);
}

void hostWorkBegins() {
    if (!watch.on) return;
    watch.frameWork.frameBegins();
    watch.frameWork.begin();
}

void hostWorkEnds() {
    if (watch.on) watch.frameWork.end();
}

void detach(JSContext* cx) {
    if (!watch.on) return;
    JS::SetGCSliceCallback(cx, nullptr);
    JS::SetGCNurseryCollectionCallback(cx, nullptr);
    cocos2d::log("Collections: %ld, longest slice %.2f ms, %.2f ms of the main thread; longest nursery collection "
                 "%.2f ms, %.2f ms of the main thread; most in a frame %.2f ms of the main thread",
                 watch.collections, watch.longestSlice.wallMs(), watch.longestSlice.cpuMs(),
                 watch.longestNurseryCollection.wallMs(), watch.longestNurseryCollection.cpuMs(),
                 watch.frameWork.longestMs());
    watch.on = false;
}

} // namespace collectionreport
