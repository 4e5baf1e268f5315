// What one more schedule costs where a script holds many, at two sizes
// (10,000 and 100,000 by default), through the script host as a game's
// scripts call it, and the ratio of the cost per item at the large size to
// the cost at the small one. A schedule found at the same cost however many
// there are gives about 1; one whose cost walks the others, about 10.
// Target: at most 1.5 for every row.
//
// Each row sets up N schedules outside the time it measures, then times
// either a frame in which each of the N does something (the cost a frame,
// over N), N operations (their cost, over N), or 10,000 operations beside
// the N in slices of 1,000 (the best slice's cost, over 1,000), or 10,000
// frames beside N idle nodes, each frame after one change (the best
// slice's cost a frame; no frame at the large size may take over 5 ms).
// The sizes take turns, the best of the rounds a size. A row may have sizes
// of its own (those given on the command line hold for every row).
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "SchedulingBench.h"

#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The operations timed beside the N schedules of a row that times single
// operations.
int operations() { return benchmode::count(10000, 10); }

ScriptingCore* host() { return ScriptingCore::getInstance(); }

void run(const std::string& source) { host()->evalString(source.c_str()); }

cocos2d::Scheduler* directorScheduler() { return cocos2d::Director::getInstance()->getScheduler(); }

// Lets go of what the round made: the stage's nodes, what only the
// autorelease pool still held, and then the script objects.
void endRound() {
    run("round = null; stage.removeAllChildren();");
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    run("garbageCollect();");
}

// Runs the set-up with COUNT and OPERATIONS defined and collects what it
// left, times the work and ends the round with the clean-up given.
double timedRound(int count, const std::string& setUp, const std::function<void()>& work,
                  const std::string& cleanUp = "") {
    run("var COUNT = " + std::to_string(count) + ", OPERATIONS = " + std::to_string(operations()) + ";" + setUp);
    run("garbageCollect();");
    const double seconds = bestOf(1, work);
    run(cleanUp);
    endRound();
    return seconds;
}

double timedScript(int count, const std::string& setUp, const std::string& work, const std::string& cleanUp = "") {
    return timedRound(count, setUp, [&] { run(work); }, cleanUp);
}

// Seconds an operation: the set-up defines `round.work(from, to)`, which
// does operations [from, to); of OPERATIONS done in ten slices, the best
// slice counts, so that a slice the machine's load cut into weighs nothing.
double bestSliceAnOperation(int count, const std::string& setUp, const std::string& cleanUp = "",
                            int operationCount = operations()) {
    const int size = std::max(1, operationCount / 10);
    double best = 1e9;
    auto slices = [&] {
        for (int from = 0; from + size <= operationCount; from += size) {
            const std::string slice = "round.work(" + std::to_string(from) + ", " + std::to_string(from + size) + ")";
            best = std::min(best, bestOf(1, [&] { run(slice); }));
        }
    };
    timedRound(count, setUp, slices, cleanUp);
    return best / size;
}

// What every round may use: a running stage and helpers for nodes on it.
const char* const helpers =
    "var FOREVER = 4294967294, round = null;"
    "var stage = new cc.Node(); stage.retain(); stage.onEnter();"
    "function tick() {}"
    "function functions(count) { var made = []; for (var i = 0; i < count; i++) made.push(function () {}); return made; }"
    "function runningNode() { var node = new cc.Node(); stage.addChild(node); return node; }";

// ---- the rows: seconds an item ----

// N running nodes whose script updates each unschedule themselves in one
// frame of the director's scheduler.
double updatesThatUnscheduleThemselves(int count) {
    const double frame = timedRound(count,
                                    "round = [];"
                                    "for (var i = 0; i < COUNT; i++) {"
                                    "  var node = runningNode(); round.push(node);"
                                    "  node.update = function () { this.unscheduleUpdate(); }; node.scheduleUpdate(); }",
                                    [] { directorScheduler()->update(1.0f / 60); });
    return frame / count;
}

// The same on a scheduler of the script's own, driven by a script update on
// the director's: N plain targets, each of which unschedules itself.
double updatesOnASecondScheduler(int count) {
    const double frame = timedRound(count,
                                    "round = { s: new cc.Scheduler(), targets: [] };"
                                    "round.s.retain();"
                                    "round.driver = { s: round.s, update: function (dt) { this.s.update(dt); } };"
                                    "directorScheduler.scheduleUpdateForTarget(round.driver, 0, false);"
                                    "for (var i = 0; i < COUNT; i++) {"
                                    "  var target = { s: round.s, update: function () { this.s.unscheduleUpdate(this); } };"
                                    "  round.targets.push(target); round.s.scheduleUpdateForTarget(target, 0, false); }",
                                    [] { directorScheduler()->update(1.0f / 60); },
                                    "directorScheduler.unscheduleUpdate(round.driver); round.s.release();");
    return frame / count;
}

// One node with N script callbacks: one more scheduled and unscheduled.
double oneMoreNodeCallback(int count) {
    return bestSliceAnOperation(count,
                                "round = { node: runningNode(), more: functions(OPERATIONS) };"
                                "functions(COUNT).forEach(function (f) { round.node.schedule(f, 0.5); });"
                                "round.work = function (from, to) {"
                                "  for (var i = from; i < to; i++) {"
                                "    round.node.schedule(round.more[i], 0.5); round.node.unschedule(round.more[i]); } };");
}

// One plain target with N keyed schedules: one more scheduled and
// unscheduled.
double oneMoreKeyedSchedule(int count) {
    return bestSliceAnOperation(count,
                                "round = { target: {} };"
                                "for (var i = 0; i < COUNT; i++)"
                                "  directorScheduler.schedule(tick, round.target, 0.5, FOREVER, 0, false, 'key ' + i);"
                                "round.work = function (from, to) {"
                                "  for (var i = from; i < to; i++) {"
                                "    directorScheduler.schedule(tick, round.target, 0.5, FOREVER, 0, false, 'more ' + i);"
                                "    directorScheduler.unschedule('more ' + i, round.target); } };",
                                "for (var i = 0; i < COUNT; i++) directorScheduler.unschedule('key ' + i, round.target);");
}

// scheduleCallbackForTarget of N functions on one plain target, all timed.
double callbacksForOneTarget(int count) {
    const double seconds = timedScript(count, "round = { target: {}, fns: functions(COUNT) };",
                                       "for (var i = 0; i < COUNT; i++)"
                                       "  directorScheduler.scheduleCallbackForTarget(round.target, round.fns[i], 0.5);",
                                       "directorScheduler.unscheduleAllForTarget(round.target);");
    return seconds / count;
}

// N running nodes, each with a timer, paused, and as many one-shots of one
// more node, made in the order opposite to theirs: the frame in which each
// one-shot resumes its node (the last node's first) is timed.
double timersResumedAgainstTheirOrder(int count) {
    const double frame = timedRound(count,
                                    "round = { paused: [], node: runningNode() };"
                                    "for (var i = 0; i < COUNT; i++) {"
                                    "  var node = runningNode(); node.schedule(tick, 1000); node.pause();"
                                    "  round.paused.push(node); }"
                                    "round.paused.forEach(function (node, i) {"
                                    "  var resumed = round.paused[COUNT - 1 - i];"
                                    "  round.node.scheduleOnce(function () { resumed.resume(); }, 0); });"
                                    "directorScheduler.update(1 / 60);", // the frame they were made in does not count
                                    [] { directorScheduler()->update(1.0f / 60); });
    return frame / count;
}

// One more one-shot on a running node after N one-shots of it ran.
double oneMoreOneShot(int count) {
    run("round = { node: runningNode(), more: functions(" + std::to_string(operations()) + ") };"
        "functions(" + std::to_string(count) + ").forEach(function (f) { round.node.scheduleOnce(f, 0); });");
    for (int frame = 0; frame < 2; ++frame) directorScheduler()->update(1.0f / 60); // they wait out a frame, then run
    return bestSliceAnOperation(count, "round.work = function (from, to) {"
                                       "  for (var i = from; i < to; i++) round.node.scheduleOnce(round.more[i], 0); };");
}

// N plain targets, each with a script update at a priority of its own, after
// a frame (which leaves a list a priority with the batcher of script
// updates): 1,000 of the updates end, one at a time, in the order made.
double anUpdateEndedAtItsOwnPriority(int count) {
    const int ends = benchmode::count(1000, 10);
    return bestSliceAnOperation(count,
                                "round = { targets: [] };"
                                "for (var i = 0; i < COUNT; i++) {"
                                "  var target = { update: tick }; round.targets.push(target);"
                                "  directorScheduler.scheduleUpdateForTarget(target, i, false); }"
                                "directorScheduler.update(1 / 60);"
                                "round.work = function (from, to) {"
                                "  for (var i = from; i < to; i++)"
                                "    directorScheduler.unscheduleUpdate(round.targets[i]); };",
                                "round.targets.forEach(function (t) { directorScheduler.unscheduleUpdate(t); });",
                                ends);
}

// The same with N native targets on a scheduler of their own, each
// update at a priority of its own.
double aNativeUpdateEndedAtItsOwnPriority(int count) {
    const int ends = benchmode::count(1000, 10);
    const cocos2d::RefPtr<cocos2d::Scheduler> scheduler(new cocos2d::Scheduler());
    scheduler->release(); // the holder's reference is the only one
    std::vector<int> targets(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) scheduler->schedulePerFrame([](float) {}, &targets[i], i, false);
    scheduler->update(1.0f / 60);
    const int size = std::max(1, ends / 10);
    double best = 1e9;
    for (int from = 0; from + size <= ends; from += size) {
        best = std::min(best, bestOf(1, [&] {
                            for (int i = from; i < from + size; ++i) scheduler->unscheduleUpdate(&targets[i]);
                        }));
    }
    return best / size;
}

// The longest frame timed by the rows of frames beside idle nodes, at the
// size of the round that timed it.
std::map<int, double> longestFrame;

// Frames of the director's scheduler beside N nodes off the stage, each
// with a script update (paused while off the stage): before each frame the
// script makes one change, `round.change(frame)`. Of OPERATIONS frames in
// ten slices, the best slice's cost a frame counts; every frame is timed
// alone for the longest.
double aFrameBesideIdleNodes(int count, const std::string& setUp) {
    const std::string idle = "round = { idle: [] };"
                             "for (var i = 0; i < COUNT; i++) {"
                             "  var node = new cc.Node(); node.retain(); node.update = tick; node.scheduleUpdate();"
                             "  round.idle.push(node); }";
    const std::string release = "round.idle.forEach(function (node) { node.cleanup(); node.release(); });";
    const int size = std::max(1, operations() / 10);
    double best = 1e9;
    double& longest = longestFrame[count];
    auto frames = [&] {
        for (int from = 0; from + size <= operations(); from += size) {
            double slice = 0.0;
            for (int frame = from; frame < from + size; ++frame) {
                const std::string change = "round.change(" + std::to_string(frame) + ")";
                const double seconds = bestOf(1, [&] {
                    run(change);
                    directorScheduler()->update(1.0f / 60);
                });
                slice += seconds;
                longest = std::max(longest, seconds);
            }
            best = std::min(best, slice / size);
        }
    };
    timedRound(count, idle + setUp, frames, release);
    return best;
}

// One running node with a script update enters the stage and leaves it
// again, a frame each way.
double aNodeEntersAndLeaves(int count) {
    return aFrameBesideIdleNodes(count, "round.mover = runningNode(); round.mover.update = tick;"
                                        "round.mover.scheduleUpdate();"
                                        "round.change = function () {"
                                        "  if (round.mover.getParent()) round.mover.removeFromParent(false);"
                                        "  else stage.addChild(round.mover); };");
}

// One more one-shot a frame on a running node: each runs and ends a frame
// later.
double aOneShotAFrame(int count) {
    return aFrameBesideIdleNodes(count, "round.node = runningNode(); round.more = functions(OPERATIONS);"
                                        "round.change = function (frame) { round.node.scheduleOnce(round.more[frame], 0); };");
}

struct Row {
    const char* name;
    double (*secondsAnItem)(int count);
    int small = 0; // the row's own sizes; 0 for the run's
    int large = 0;
};

const Row rows[] = {
    {"updates that unschedule themselves (frame)", updatesThatUnscheduleThemselves},
    {"the same on a second scheduler (frame)", updatesOnASecondScheduler},
    {"node callbacks, one more and off again", oneMoreNodeCallback},
    {"keyed schedules of a target, one more", oneMoreKeyedSchedule},
    {"scheduleCallbackForTarget, N functions", callbacksForOneTarget},
    {"one-shots that ran, one more", oneMoreOneShot},
    {"one-shots resume timers, last first (frame)", timersResumedAgainstTheirOrder},
    {"a node enters or leaves, N idle (frame)", aNodeEntersAndLeaves},
    {"a one-shot a frame, N idle (frame)", aOneShotAFrame},
    {"an update ended, each at a priority of its own", anUpdateEndedAtItsOwnPriority, benchmode::count(2000, 20),
     benchmode::count(20000, 200)},
    {"native: an update ended, each at a priority of its own", aNativeUpdateEndedAtItsOwnPriority,
     benchmode::count(2000, 20), benchmode::count(20000, 200)},
};

} // namespace

// The two sizes may be given, and a word that picks the rows whose names
// hold it: bench_schedule_costs [SMALL LARGE [WORD]].
int main(int argc, char** argv) {
    const bool sized = argc > 2;
    const int small = sized ? std::atoi(argv[1]) : benchmode::count(10000, 20);
    const int large = sized ? std::atoi(argv[2]) : benchmode::count(100000, 200);
    const char* word = argc > 3 ? argv[3] : "";
    const int rounds = benchmode::count(5, 1);
    if (small <= 0 || large <= 0) {
        std::fprintf(stderr, "usage: bench_schedule_costs [SMALL LARGE [WORD]]\n");
        return 2;
    }
    startScriptHost();
    run(helpers);
    run("var directorScheduler = cc.Director.getInstance().getScheduler();");
    TargetVerdict verdict;
    std::printf("%-44s %12s %12s\n", "schedules", "us/item at", "us/item at");
    std::printf("%-44s %12d %12d\n", "", small, large);
    for (const Row& row : rows) {
        if (!std::strstr(row.name, word)) continue;
        const bool ownSizes = !sized && row.small > 0;
        const int rowSmall = ownSizes ? row.small : small;
        const int rowLarge = ownSizes ? row.large : large;
        const BestCosts cost =
            bestTakingTurns([&row](int count) { return row.secondsAnItem(count) * 1e6; }, rowSmall, rowLarge, rounds);
        const double ratio = cost.many / cost.few;
        std::printf("%-44s %12.3f %12.3f   ratio %6.2f (target <= 1.5)", row.name, cost.few, cost.many, ratio);
        if (ownSizes) std::printf("   at %d and %d", rowSmall, rowLarge);
        std::printf("\n");
        verdict.atMost(ratio, 1.5);
        if (!longestFrame.empty()) {
            std::printf("%-44s %12.3f %12.3f   longest frame, ms (target <= 5 at %d)\n", "", longestFrame[small] * 1e3,
                        longestFrame[large] * 1e3, large);
            verdict.atMost(longestFrame[large] * 1e3, 5.0);
            longestFrame.clear();
        }
        std::fflush(stdout);
    }
    host()->evalString("stage.onExit(); stage.cleanup(); stage.release();");
    cocos2d::ScriptEngineManager::destroyInstance(); // ends the host
    verdict.print();
    return 0;
}
