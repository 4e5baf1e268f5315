// One collection that finalizes many dropped physics levels at once, with
// the frees its finalizers leave (which a game's frames run): each level a
// space holding a ground, 20 balls resting on it and 2 joints between them,
// stepped once. The figure: the time of one collection and its frees after
// dropping 400 levels, per level, beside the same after dropping 50 (the
// reference, in the same run); each the best of nine rounds, the two
// counts taking turns. Target: a level costs within 1.5 times as much at
// 400 as at 50, as freeing a level's members looks only at that level.
#include "BenchMode.h"
#include "DeferredFrees.h"
#include "BestOfRounds.h"
#include "PhysicsBenchHost.h"
#include "TargetVerdict.h"

#include <js/GCAPI.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr char levelScript[] = R"(
var levels = [];
function makeLevel() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0));
    var balls = [];
    for (var i = 0; i < 20; i++) {
        var body = space.addBody(new cp.Body(1, 1));
        body.setPos({x: i * 3, y: 0.9});
        space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));
        balls.push(body);
    }
    space.addConstraint(new cp.PinJoint(balls[0], balls[1], {x: 0, y: 0}, {x: 0, y: 0}));
    space.addConstraint(new cp.PinJoint(balls[2], balls[3], {x: 0, y: 0}, {x: 0, y: 0}));
    space.step(1 / 60);
    return space;
}
function makeLevels(count) {
    for (var n = 0; n < count; n++) levels.push(makeLevel());
}
)";

void collectAndFree(JSContext* cx) {
    JS::NonIncrementalGC(cx, JS::GCOptions::Normal, JS::GCReason::API);
    deferredfrees::runAll();
}

// Makes the levels, collects what is already garbage, drops them and times
// the one collection that finalizes them with its frees; milliseconds per
// level.
double collectionPerLevel(ScriptingCore* host, int levels) {
    JSContext* cx = host->getContext();
    host->evalString(("makeLevels(" + std::to_string(levels) + ")").c_str());
    collectAndFree(cx);
    host->evalString("levels = []");
    const auto start = std::chrono::steady_clock::now();
    collectAndFree(cx);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds * 1000.0 / levels;
}

} // namespace

int main() {
    ScriptingCore* host = startPhysicsHost(levelScript);
    const int few = benchmode::count(50, 5);
    const int many = benchmode::count(400, 40);
    const int rounds = benchmode::count(9, 1);
    collectionPerLevel(host, few); // warm-up
    const BestCosts best =
        bestTakingTurns([host](int count) { return collectionPerLevel(host, count); }, few, many, rounds);
    const double ratio = best.many / best.few;
    std::printf("one collection and its frees after dropping %d levels: %.3f ms a level\n", few, best.few);
    std::printf("one collection and its frees after dropping %d levels: %.3f ms a level (%.2f times, "
                "target <= 1.5)\n",
                many, best.many, ratio);
    TargetVerdict verdict;
    verdict.atMost(ratio, 1.5);
    delete host; // ends the script engine before the process's own exit
    verdict.print();
    return 0;
}
