// What one change to the per-frame updates costs the next frame, among N
// running updates, at two sizes (10,000 and 100,000 by default): frames each
// after one change beside frames without any, measured in the same round.
// The change is a pause or a resume of one target (the frames take turns),
// or the end of one update and a new one in its stead; the updates are
// native ones or script ones (the script's `update` of N plain objects on
// the director's scheduler). Only the frame is timed, not the change.
//
// A row's figures are nanoseconds an update: of a frame without change, of
// a frame after one, and their ratio at each size. Target: a frame after a
// change within 1.5 times a frame without one at both sizes, and that ratio
// at the large size within 1.5 times the ratio at the small one: a change
// costs the next frame about what it changed, never a walk or a copy of
// every update. Of the frames of a round, in ten slices a kind, the best
// slice counts; the sizes take turns, the best of the rounds a size.
#include "BenchMode.h"
#include "SchedulingBench.h"
#include "TwoSizes.h"

#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using cocos2d::Scheduler;

// The frames a round times of each kind.
int frames() { return benchmode::count(500, 4); }

ScriptingCore* host() { return ScriptingCore::getInstance(); }

void run(const std::string& source) { host()->evalString(source.c_str()); }

Scheduler* directorScheduler() { return cocos2d::Director::getInstance()->getScheduler(); }

// The target whose update the change numbered n touches: spread over all N.
int changedTarget(int n, int count) { return static_cast<int>((n / 2) * 7919LL % count); }

// The updates of a round and the change made before a frame.
class Updates {
public:
    virtual ~Updates() = default;
    virtual void change(int n) = 0;
    virtual void frame() = 0;
};

// N native updates on a scheduler of their own.
class NativeUpdates : public Updates {
public:
    NativeUpdates(int count, bool replacing) : targets_(2 * static_cast<size_t>(count)), replacing_(replacing) {
        scheduler_->release(); // the holder's reference is the only one
        for (int i = 0; i < count; ++i) add(i);
    }
    void change(int n) override {
        const int count = static_cast<int>(targets_.size() / 2);
        const int target = changedTarget(n, count);
        if (!replacing_) {
            n % 2 == 0 ? scheduler_->pauseTarget(slot(target)) : scheduler_->resumeTarget(slot(target));
            return;
        }
        // Target t's update lives at slot t or t + N, taking turns.
        const int now = scheduler_->isUpdateScheduled(slot(target)) ? target : target + count;
        const int next = now == target ? target + count : target;
        scheduler_->unscheduleUpdate(slot(now));
        add(next);
    }
    void frame() override { scheduler_->update(1.0f / 60); }

private:
    void* slot(int i) { return &targets_[static_cast<size_t>(i)]; }
    void add(int i) {
        scheduler_->schedulePerFrame([this](float) { ++calls_; }, slot(i), 0, false);
    }

    cocos2d::RefPtr<Scheduler> scheduler_{new Scheduler()};
    std::vector<int> targets_;
    bool replacing_;
    long calls_ = 0;
};

// N plain script objects whose `update` the director's scheduler calls.
class ScriptUpdates : public Updates {
public:
    ScriptUpdates(int count, bool replacing) {
        run("var round = { targets: [], count: " + std::to_string(count) + " };"
            "round.add = function (i) {"
            "  var target = { update: tick }; round.targets[i] = target;"
            "  directorScheduler.scheduleUpdateForTarget(target, 0, false); };"
            "for (var i = 0; i < round.count; i++) round.add(i);"
            "round.pauseOrResume = function (n, i) {"
            "  if (n % 2 === 0) directorScheduler.pauseTarget(round.targets[i]);"
            "  else directorScheduler.resumeTarget(round.targets[i]); };"
            "round.replace = function (i) { directorScheduler.unscheduleUpdate(round.targets[i]); round.add(i); };"
            "garbageCollect();");
        count_ = count;
        replacing_ = replacing;
    }
    ~ScriptUpdates() override {
        run("round.targets.forEach(function (target) { directorScheduler.unscheduleUpdate(target); });"
            "round = null;");
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        run("garbageCollect();");
    }
    void change(int n) override {
        const std::string target = std::to_string(changedTarget(n, count_));
        run(replacing_ ? "round.replace(" + target + ")"
                       : "round.pauseOrResume(" + std::to_string(n) + ", " + target + ")");
    }
    void frame() override { directorScheduler()->update(1.0f / 60); }

private:
    int count_ = 0;
    bool replacing_ = false;
};

struct FrameCosts {
    double plain = 1e9;   // seconds a frame without change
    double changed = 1e9; // seconds a frame after one change
};

// Slices of frames of each kind in turn, the best slice of each kind.
FrameCosts timeFrames(Updates& updates) {
    const int size = std::max(1, frames() / 10);
    FrameCosts best;
    updates.frame(); // the first frame of new updates may settle what they left
    int changes = 0;
    for (int slice = 0; slice < 10; ++slice) {
        best.plain = std::min(best.plain, bestOf(1, [&] {
                                  for (int frame = 0; frame < size; ++frame) updates.frame();
                              }) / size);
        double seconds = 0.0;
        for (int frame = 0; frame < size; ++frame) {
            updates.change(changes++);
            seconds += bestOf(1, [&] { updates.frame(); });
        }
        best.changed = std::min(best.changed, seconds / size);
    }
    return best;
}

struct Row {
    const char* name;
    bool script;
    bool replacing;
};

const Row rows[] = {
    {"native updates, one paused or resumed", false, false},
    {"script updates, one paused or resumed", true, false},
    {"native updates, one ended, one new", false, true},
    {"script updates, one ended, one new", true, true},
};

// Nanoseconds an update, the best of the rounds at each size.
FrameCosts measure(const Row& row, int count) {
    FrameCosts costs;
    if (row.script) {
        ScriptUpdates updates(count, row.replacing);
        costs = timeFrames(updates);
    } else {
        NativeUpdates updates(count, row.replacing);
        costs = timeFrames(updates);
    }
    costs.plain *= 1e9 / count;
    costs.changed *= 1e9 / count;
    return costs;
}

} // namespace

int main(int argc, char** argv) {
    TwoSizes sizes;
    if (!readTwoSizes(argc, argv, sizes)) return 2;
    startScriptHost();
    run("var directorScheduler = cc.Director.getInstance().getScheduler(); function tick() {}");
    TargetVerdict verdict;
    std::printf("%-40s %26s %26s\n", "ns an update, a frame", "at small size", "at large size");
    std::printf("%-40s %8s %8s %8s %8s %8s %8s\n", "", "no change", "changed", "ratio", "no change", "changed",
                "ratio");
    for (const Row& row : rows) {
        if (!std::strstr(row.name, sizes.word)) continue;
        FrameCosts small, large;
        for (int round = 0; round < sizes.rounds; ++round) {
            for (auto [count, best] : {std::pair{sizes.small, &small}, std::pair{sizes.large, &large}}) {
                const FrameCosts costs = measure(row, count);
                best->plain = std::min(best->plain, costs.plain);
                best->changed = std::min(best->changed, costs.changed);
            }
        }
        const double smallRatio = small.changed / small.plain;
        const double largeRatio = large.changed / large.plain;
        const double growth = largeRatio / smallRatio;
        std::printf("%-40s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f   ratio %6.2f (target <= 1.5)\n", row.name,
                    small.plain, small.changed, smallRatio, large.plain, large.changed, largeRatio, growth);
        verdict.atMost(smallRatio, 1.5);
        verdict.atMost(largeRatio, 1.5);
        verdict.atMost(growth, 1.5);
        std::fflush(stdout);
    }
    std::printf("sizes                                    %d : %d\n", sizes.small, sizes.large);
    cocos2d::ScriptEngineManager::destroyInstance(); // ends the host
    verdict.print();
    return 0;
}
