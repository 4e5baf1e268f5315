#pragma once

#include "ScriptContextStamp.h"
#include "base/Scheduler.h"

#include <jsapi.h>

#include <array>
#include <cstdint>
#include <vector>

// Makes a run of consecutive script per-frame updates in one entry into
// script: a small script function, made once per context, loops over the
// this objects and calls each one's current "update", so the script engine
// compiles the calls together instead of paying one entry per update.
//
// The loop watches a counter that the scheduler's changes bump (a schedule
// taken away, a target paused or resumed) and hands back after the call that
// changed it, so the scheduler looks again at what is left. An "update" that
// is no function is passed over; one that throws is reported, and the
// scheduler goes on with the ones after it.
//
// The array of this objects of a run is kept for the next frames while no
// update ends, so a frame like the one before reuses it.
class ScriptUpdateBatcher : public cocos2d::Scheduler::UpdateBatcher {
public:
    static ScriptUpdateBatcher* getInstance();

    // The targets are JSScheduleWrappers of per-frame updates.
    size_t runBatch(void* const* targets, size_t count, float dt) override;
    void scheduleChanged() override { ++cells_[revisionCell]; }
    // Lets go of the arrays kept for the next frames: an update ended, and
    // they would hold its this object.
    void forgetKeptRuns();

private:
    // Cell 0 counts changes; cell 1 + depth tells how far the loop at that
    // depth of nested scheduler updates has come.
    static constexpr size_t revisionCell = 0;
    static constexpr size_t maxDepth = 15;

    // The this objects of a run, from a kept array or a new one: those of
    // the leading targets whose this object is of the global's compartment.
    struct KnownRun {
        std::vector<void*> targets;
        JS::Heap<JSObject*> owners;
        uint32_t taken = 0;
        unsigned int deaths = 0;
    };
    static constexpr size_t knownRunCount = 4;

    bool ensureRunner(JSContext* cx);
    void forget();
    size_t runOne(void* target, float dt);
    JSObject* ownersOf(JSContext* cx, JS::HandleObject global, void* const* targets, size_t count, uint32_t* taken);
    JSObject* newOwners(JSContext* cx, JS::HandleObject global, void* const* targets, size_t count, uint32_t* taken);

    alignas(8) int32_t cells_[1 + maxDepth] = {};
    JS::Heap<JSObject*> runner_;
    JS::Heap<JSObject*> cellArray_;
    std::array<KnownRun, knownRunCount> knownRuns_;
    size_t nextKnownRun_ = 0;
    ScriptContextStamp* stamp_ = nullptr;
    size_t depth_ = 0;
};
