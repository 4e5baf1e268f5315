#include "CollectionPacer.h"

#include "CollectionReport.h"
#include "DeferredFrees.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <js/GCAPI.h>
#include <js/SliceBudget.h>
#include <mutex>
#include <optional>
#include <thread>

namespace collectionpacer {

namespace {

using Clock = std::chrono::steady_clock;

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

// A collection under way is finished at once, in one long slice, when the
// heap outgrows its trigger by the collector's incremental limit (140% for
// small heaps, 110% for large ones): a frame that made garbage faster than
// slices of 4 ms collect it, or native memory counted by finalizers that
// have yet to run (ten physics spaces made and dropped a frame count 3 MiB
// a frame), got there within a few frames and paid for the whole
// collection at once. Here it is ten times the trigger. Nor does the
// collector run slices of its own as a frame's scripts allocate, but every
// 16 MiB (every MiB by default: a frame paid for several slices), so that
// a level built in one frame is collected as it grows; nor does it lengthen
// its slices as the heap nears that limit (JSGC_URGENT_THRESHOLD_MB).
constexpr uint32_t heapLimitPercent = 1000;
constexpr uint32_t allocationDelayKiB = 16 * 1024;

// The nursery, where new objects start, is collected on its own whenever it
// fills, in the middle of a frame, and at the start of every collection:
// that pause grows with what survives in it, up to its size. At 16 MiB a
// nursery of objects kept for half a second took 6 to 9 ms to empty
// (Release build); at 2 MiB it takes 1 to 3 ms, at the price of emptying it
// eight times as often.
constexpr uint32_t nurseryBytes = 2 * 1024 * 1024;

// SCRIPT_COLLECTION_SLICE_WORK=N: every slice, the host's and those the
// collector starts itself, does N units of the collector's work instead of
// taking its time, and the frees that finalizers leave run whole at the
// next frame, so that a collection of a small heap spans many frames, the
// same ones at every run (for tests that run scripts between its slices).
int64_t sliceWork = 0;

int64_t sliceWorkSetting() {
    const char* setting = std::getenv("SCRIPT_COLLECTION_SLICE_WORK");
    const long long work = setting ? std::atoll(setting) : 0;
    return work > 0 ? work : 0;
}

// The time of the next slice: what is left of the frame's share while the
// host runs its slice, else a whole share.
Clock::duration sliceTime = std::chrono::milliseconds(sliceMilliseconds);

// The collector lengthens the time budget of every slice of a collection
// that has run for 1.5 s, up to 100 ms at 2.5 s, so that it ends: a large
// heap collected in slices of 4 ms a frame takes longer than that (a
// million physics bodies, about 80 frames). The slices of such a collection
// have a budget longer than the collector's longest instead, and this
// alarm, a thread of its own, ends them at their time through the budget's
// interrupt flag, which the collector reads where it would read the clock
// (a younger collection's slices read the clock: a busy machine may wake
// the alarm a little late). The collector lowers the flag as it reads it,
// and its helper threads read it too, each through a copy of the budget:
// the alarm raises it again and again from the slice's time until the host
// says the slice is over (or for a while, for the slices the collector
// starts itself).
class SliceAlarm {
public:
    SliceAlarm() { std::thread([this] { run(); }).detach(); }

    js::SliceBudget budgetUntil(Clock::time_point deadline) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            deadline_ = deadline;
            interrupt_ = false; // under the lock: an earlier deadline rings no more
        }
        wake_.notify_one();
        return js::SliceBudget(js::TimeBudget(uncutMilliseconds), &interrupt_);
    }

    void sliceOver() {
        std::lock_guard<std::mutex> lock(mutex_);
        deadline_.reset();
    }

private:
    static constexpr int64_t uncutMilliseconds = 1000;
    static constexpr auto ringEvery = std::chrono::microseconds(100);
    static constexpr auto ringFor = std::chrono::milliseconds(20);

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (!deadline_ || now >= *deadline_ + ringFor) {
                deadline_.reset();
                wake_.wait(lock);
            } else if (now >= *deadline_) {
                interrupt_ = true;
                wake_.wait_for(lock, ringEvery);
            } else {
                wake_.wait_until(lock, *deadline_);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Clock::time_point> deadline_;
    js::SliceBudget::InterruptRequestFlag interrupt_{false};
};

// Made once, kept for the process's life: its thread waits for the next
// slice.
SliceAlarm& sliceAlarm() {
    static auto* alarm = new SliceAlarm();
    return *alarm;
}

// When the collection under way started, if one is: from a little before
// the collector stretches its slices, the alarm ends them.
std::optional<Clock::time_point> collectionStart;
constexpr auto alarmAfter = std::chrono::milliseconds(1400);

js::SliceBudget sliceBudget() {
    if (sliceWork > 0) return js::SliceBudget(js::WorkBudget(sliceWork));
    const Clock::time_point now = Clock::now();
    if (collectionStart && now - *collectionStart >= alarmAfter) return sliceAlarm().budgetUntil(now + sliceTime);
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(sliceTime).count();
    return js::SliceBudget(js::TimeBudget(mozilla::TimeDuration::FromMicroseconds(double(microseconds))));
}

// The budget of the slices the collector starts itself: the first slice of
// a collection that JS_MaybeGC starts, and any it runs for allocation.
js::SliceBudget collectorSliceBudget(JS::GCReason, int64_t) { return sliceBudget(); }

bool collectionRequested = false;

// A collection's start and end: when it started, for its slices' budgets;
// what the last collection's finalizers left is freed by the next one's
// start at the latest, so that a host that runs no frames (a tool, a test)
// frees it then.
void onCollection(JSContext*, JSGCStatus status, JS::GCReason, void*) {
    if (status == JSGC_END) collectionStart.reset();
    if (status != JSGC_BEGIN) return;
    collectionStart = Clock::now();
    deferredfrees::runAll();
}

void startOrContinue(JSContext* cx) {
    if (JS::IsIncrementalGCInProgress(cx)) {
        JS::PrepareForIncrementalGC(cx);
        JS::IncrementalGCSlice(cx, JS::GCReason::INTER_SLICE_GC, sliceBudget());
    } else if (collectionRequested) {
        JS::PrepareForFullGC(cx);
        JS::StartIncrementalGC(cx, JS::GCOptions::Normal, JS::GCReason::TOO_MUCH_MALLOC, sliceBudget());
    } else {
        JS_MaybeGC(cx);
    }
    collectionRequested = false;
}

} // namespace

void configure(JSContext* cx) {
    JS_SetGCParameter(cx, JSGC_MAX_NURSERY_BYTES, nurseryBytes);
    JS_SetGCParameter(cx, JSGC_INCREMENTAL_GC_ENABLED, 1);
    JS_SetGCParameter(cx, JSGC_SLICE_TIME_BUDGET_MS, uint32_t(sliceMilliseconds));
    JS_SetGCParameter(cx, JSGC_ALLOCATION_THRESHOLD, scriptHeapBaseMiB);
    JS_SetGCParameter(cx, JSGC_MALLOC_THRESHOLD_BASE, nativeMemoryBaseMiB);
    JS_SetGCParameter(cx, JSGC_LOW_FREQUENCY_HEAP_GROWTH, growthPercent);
    JS_SetGCParameter(cx, JSGC_SMALL_HEAP_INCREMENTAL_LIMIT, heapLimitPercent);
    JS_SetGCParameter(cx, JSGC_LARGE_HEAP_INCREMENTAL_LIMIT, heapLimitPercent);
    JS_SetGCParameter(cx, JSGC_ZONE_ALLOC_DELAY_KB, allocationDelayKiB);
    JS_SetGCParameter(cx, JSGC_URGENT_THRESHOLD_MB, 0);
    sliceWork = sliceWorkSetting();
    JS::SetCreateGCSliceBudgetCallback(cx, collectorSliceBudget);
    JS_SetGCCallback(cx, onCollection, nullptr);
}

void onFrame(JSContext* cx) {
    collectionreport::hostWorkBegins();
    const Clock::time_point start = Clock::now();
    const Clock::duration share = std::chrono::milliseconds(sliceMilliseconds);
    if (sliceWork > 0) {
        deferredfrees::runAll();
    } else {
        deferredfrees::runUntil(start + share / 2);
    }
    sliceTime = std::max<Clock::duration>(start + share - Clock::now(), share / 2);
    startOrContinue(cx);
    if (sliceWork == 0) sliceAlarm().sliceOver();
    sliceTime = share;
    collectionreport::hostWorkEnds();
}

void requestCollection() { collectionRequested = true; }

void collectNow(JSContext* cx) {
    JS_GC(cx);
    deferredfrees::runAll();
}

} // namespace collectionpacer
