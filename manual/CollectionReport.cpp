#include "CollectionReport.h"

#include "base/Log.h"
#include "base/LongestSpan.h"

#include <cstdlib>
#include <cstring>
#include <js/GCAPI.h>

namespace collectionreport {

namespace {

struct Watch {
    bool on = false;
    long collections = 0;
    cocos2d::LongestSpan longestSlice;
};
Watch watch;

void onSlice(JSContext*, JS::GCProgress progress, const JS::GCDescription&) {
    if (progress == JS::GC_CYCLE_BEGIN) ++watch.collections;
    if (progress == JS::GC_SLICE_BEGIN) watch.longestSlice.begin();
    if (progress == JS::GC_SLICE_END) watch.longestSlice.end();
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
                 watch.longestSlice.wallMs(), watch.longestSlice.cpuMs());
    watch.on = false;
}

} // namespace collectionreport
