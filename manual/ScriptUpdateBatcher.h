#pragma once

#include "ScriptContextStamp.h"
#include "base/Scheduler.h"

#include <jsapi.h>

#include <cstdint>

// Makes a run of consecutive script per-frame updates in one entry into
// script: a small script function, made once per context, loops over the
// this objects and calls each one's current "update", so the script engine
// compiles the calls together instead of paying one entry per update.
//
// The loop watches a counter that the scheduler's changes bump (a schedule
// taken away, a target paused or resumed) and hands back after the call that
// changed it, so the scheduler looks again at what is left. An update that
// throws is reported, and the scheduler goes on with the ones after it.
class ScriptUpdateBatcher : public cocos2d::Scheduler::UpdateBatcher {
public:
    static ScriptUpdateBatcher* getInstance();

    // The targets are JSScheduleWrappers of per-frame updates.
    size_t runBatch(void* const* targets, size_t count, float dt) override;
    void scheduleChanged() override { ++cells_[revisionCell]; }

    ~ScriptUpdateBatcher() override;

private:
    // Cell 0 counts changes; cell 1 + depth tells how far the loop at that
    // depth of nested scheduler updates has come.
    static constexpr size_t revisionCell = 0;
    static constexpr size_t maxDepth = 15;

    bool ensureRunner(JSContext* cx);
    void forget();
    size_t runOne(void* target, float dt);

    alignas(8) int32_t cells_[1 + maxDepth] = {};
    JS::Heap<JSObject*> runner_;
    JS::Heap<JSObject*> cellArray_;
    ScriptContextStamp* stamp_ = nullptr;
    size_t depth_ = 0;
};
