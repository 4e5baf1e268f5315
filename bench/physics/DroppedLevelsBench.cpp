// A game that makes a physics level per scene and drops it, and never calls
// garbageCollect(): each frame makes a level (a space with a ground, 20
// balls and 2 joints), steps it three times and drops it, 3,000 levels in
// all. Only the collector frees a dropped level, so the memory its space
// holds in Chipmunk must make the collector run. The figure: the highest
// resident memory of levels 1,001 to 3,000 beside that of the first 1,000
// (the reference, in the same run), with the collections that ran and the
// time a level takes. Target: the later peak within 5% of the first. A run
// whose memory has grown by 1 GiB stops there: levels that are never freed
// would otherwise take all the machine's memory.
#include "BenchMode.h"
#include "PhysicsBenchHost.h"
#include "ResidentMemory.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <js/GCAPI.h>
#include <limits>

namespace {

constexpr char levelScript[] = R"(
function playLevel() {
    var zero = {x: 0, y: 0};
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0));
    var balls = [];
    for (var i = 0; i < 20; i++) {
        var ball = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 1, zero)));
        ball.setPos({x: (i % 10) * 2.5 - 12, y: 1 + Math.floor(i / 10) * 2.5});
        space.addShape(new cp.CircleShape(ball, 1, zero));
        balls.push(ball);
    }
    space.addConstraint(new cp.PinJoint(balls[0], balls[1], zero, zero));
    space.addConstraint(new cp.PivotJoint(balls[2], balls[3], {x: 0, y: 2}));
    for (var step = 0; step < 3; step++) space.step(1 / 60);
}
)";

struct Stretch {
    long peakKiB = 0;
    int levels = 0;
    double seconds = 0;
    uint32_t collections = 0;
};

// Plays levels up to the count (or until memory has grown by 1 GiB), one a
// frame; the stretch's peak and the collections that ran in it.
Stretch play(ScriptingCore* host, int upTo, int& played, long startKiB) {
    constexpr long mostGrowthKiB = 1024 * 1024;
    JSContext* cx = host->getContext();
    const uint32_t collectionsBefore = JS_GetGCParameter(cx, JSGC_MAJOR_GC_NUMBER);
    const auto start = std::chrono::steady_clock::now();
    Stretch stretch;
    while (played < upTo && stretch.peakKiB - startKiB < mostGrowthKiB) {
        host->evalString("playLevel()");
        ++played;
        ++stretch.levels;
        stretch.peakKiB = std::max(stretch.peakKiB, residentKiB("self"));
    }
    stretch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stretch.collections = JS_GetGCParameter(cx, JSGC_MAJOR_GC_NUMBER) - collectionsBefore;
    return stretch;
}

void print(int firstLevel, const Stretch& stretch) {
    std::printf("levels %5d to %5d: peak %ld KiB, %u collections, %.3f ms a level\n", firstLevel,
                firstLevel + stretch.levels - 1, stretch.peakKiB, stretch.collections,
                stretch.seconds * 1000.0 / std::max(1, stretch.levels));
}

} // namespace

int main() {
    ScriptingCore* host = startPhysicsHost(levelScript);
    const int firstLevels = benchmode::count(1000, 10);
    const int levels = benchmode::count(3000, 30);
    const long startKiB = residentKiB("self");
    int played = 0;
    const Stretch first = play(host, firstLevels, played, startKiB);
    const Stretch later = play(host, levels, played, startKiB);
    const double growth = double(later.peakKiB - first.peakKiB) / double(first.peakKiB);
    std::printf("resident memory at the start: %ld KiB\n", startKiB);
    print(1, first);
    print(first.levels + 1, later);
    std::printf("dropped levels: %ld KiB peak after %d levels, %ld KiB after %d (growth %.1f%%, target < 5%%)%s\n",
                first.peakKiB, firstLevels, later.peakKiB, played, growth * 100.0,
                played < levels ? ", stopped: 1 GiB more than at the start" : "");
    TargetVerdict verdict;
    verdict.below(played < levels ? std::numeric_limits<double>::infinity() : growth, 0.05);
    delete host; // ends the script engine before the process's own exit
    verdict.print();
    return 0;
}
