#include "CollectionPacer.h"

#include <js/GCAPI.h>
#include <js/SliceBudget.h>

namespace collectionpacer {

namespace {

// A slice's share of a frame at 60 frames a second.
constexpr int64_t sliceMilliseconds = 4;

// The collector's own bases (27 MiB of script heap, 38 MiB of counted native
// memory) let the card table of the collection soak benchmark drop script
// objects for more than half an hour of frames before its first collection.
// Here a collection starts when the script heap passes 120% of the larger
// of 1 MiB and what the last collection left (the counted native memory has
// a base of 2 MiB): with the collector's 150% the process's heap fragmented
// a little more at every collection (1.4 MiB over 40,000 frames of that
// benchmark; nothing at 120%). Games that collect more than once a second
// keep the collector's larger growth for small heaps.
constexpr uint32_t scriptHeapBaseMiB = 1;
constexpr uint32_t nativeMemoryBaseMiB = 2;
constexpr uint32_t growthPercent = 120;

} // namespace

void configure(JSContext* cx) {
    JS_SetGCParameter(cx, JSGC_INCREMENTAL_GC_ENABLED, 1);
    JS_SetGCParameter(cx, JSGC_SLICE_TIME_BUDGET_MS, uint32_t(sliceMilliseconds));
    JS_SetGCParameter(cx, JSGC_ALLOCATION_THRESHOLD, scriptHeapBaseMiB);
    JS_SetGCParameter(cx, JSGC_MALLOC_THRESHOLD_BASE, nativeMemoryBaseMiB);
    JS_SetGCParameter(cx, JSGC_LOW_FREQUENCY_HEAP_GROWTH, growthPercent);
}

void onFrame(JSContext* cx) {
    if (!JS::IsIncrementalGCInProgress(cx)) {
        JS_MaybeGC(cx);
        return;
    }
    JS::PrepareForIncrementalGC(cx);
    JS::IncrementalGCSlice(cx, JS::GCReason::INTER_SLICE_GC, js::SliceBudget(js::TimeBudget(sliceMilliseconds)));
}

} // namespace collectionpacer
