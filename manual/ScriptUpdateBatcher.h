#pragma once

#include "ScriptContextStamp.h"
#include "base/Scheduler.h"

#include <jsapi.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Makes a run of consecutive script per-frame updates in one entry into
// script: a small script function, made once per context, loops over an
// array of the this objects and calls each one's current "update", so the
// script engine compiles the calls together instead of paying one entry
// per update.
//
// The loop watches a counter that the scheduler's changes bump (a schedule
// taken away, a target paused or resumed) and hands back after the call that
// changed it, so the scheduler looks again at what is left. An "update" that
// is no function is passed over; one that throws is reported, and the
// scheduler goes on with the ones after it. The loop notes the place of
// each call before it makes it, so the scheduler learns which updates are
// in their own call (one that ends there is held through it, pause and all).
//
// The array of a scheduler's list is kept by place for as long as the list
// lasts: a place whose update starts or stops running is mended alone before
// the next batch of any list (so an update that ended lets go of its this
// object by then), and the places the list gained since are added, so a
// frame after a change costs what changed. What is kept of a list lets go
// of its this objects as the list goes (the batcher watches each list it
// keeps), and goes itself soon after.
class ScriptUpdateBatcher : public cocos2d::Scheduler::UpdateBatcher {
public:
    using FrameList = cocos2d::Scheduler::FrameList;

    static ScriptUpdateBatcher* getInstance();

    // The list's targets are JSScheduleWrappers of per-frame updates.
    size_t runBatch(const FrameList& list, size_t first, size_t end, float dt) override;
    void scheduleChanged() override { ++cells_[revisionCell]; }
    bool isCalling(const FrameList& list, size_t place) const override;
    void targetChanged(const FrameList& list, size_t place) override;
    void listGone(const FrameList& list) override;
    // An update ended: what is kept of a list none of whose places run
    // goes, so that it holds no this object of an update that ended; it
    // costs what the lists that went idle since hold.
    void updateEnded();

private:
    // Cell 0 counts changes; cell 1 + depth tells how far the loop at that
    // depth of nested scheduler updates has come.
    static constexpr size_t revisionCell = 0;
    static constexpr size_t maxDepth = 15;

    // What is kept of one list: the this object of each place of this
    // batcher's that runs, null where there is nothing to call, true where
    // the update goes through its wrapper (a this object of another
    // compartment), filled up to `filled`; and the places changed since.
    struct KeptList {
        std::weak_ptr<const FrameList> list;
        JS::Heap<JSObject*> owners;
        size_t filled = 0;
        size_t running = 0; // of the places filled, those of this batcher whose update runs
        bool noted = false;  // among the idle lists
        std::vector<size_t> changed;
        bool outdated = false; // changed more than it holds: made anew
    };

    bool ensureRunner(JSContext* cx);
    void forget();
    void drop(std::unique_ptr<KeptList>& kept);
    static void empty(KeptList& kept);
    void sweepEnded();
    size_t runAlone(const FrameList& list, size_t first, size_t end, float dt);
    bool runsHere(const FrameList& list, size_t place) const;
    JS::Value ownerAt(const FrameList& list, size_t place, JS::Compartment* compartment) const;
    void mendChanged(JSContext* cx, JS::HandleObject global);
    KeptList* keptFor(JSContext* cx, JS::HandleObject global, const FrameList& list);
    bool fill(JSContext* cx, JS::HandleObject global, KeptList& kept, const FrameList& list);

    alignas(8) int32_t cells_[1 + maxDepth] = {};
    // The batches under way, outermost first: each one's list and where it
    // reads the place whose update it calls (its progress cell, or the place
    // of an update called alone).
    std::vector<std::pair<const FrameList*, const int32_t*>> calling_;
    JS::Heap<JSObject*> runner_;
    JS::Heap<JSObject*> cellArray_;
    std::unordered_map<const FrameList*, std::unique_ptr<KeptList>> kept_;
    // The lists whose kept places changed since the last batch.
    std::vector<const FrameList*> changedLists_;
    // The lists whose places all stopped running since an update last ended.
    std::vector<const FrameList*> idleLists_;
    size_t batchesSinceSweep_ = 0;
    ScriptContextStamp* stamp_ = nullptr;
    size_t depth_ = 0;
};
