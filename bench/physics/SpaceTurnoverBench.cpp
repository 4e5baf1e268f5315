// Levels made and dropped as a game's scenes change: each round makes ten
// levels, each a space holding a ground and five balls resting on it, with a
// collision handler, steps each space three times and drops the levels; a
// collection follows every 60 rounds (a second of frames). The figure: the
// resident memory after a warm-up of 600 rounds and after 6,000, when the
// handler's function and the balls refer back to their level (which holds
// the space), beside the same levels whose handler and balls refer to
// nothing (the reference, run first in the same process), and the time per
// round of both. Targets: the tied levels' memory grows below 5% from the
// warm-up to the end, and a round of them takes within 1.5 times the
// reference's. A run whose memory has grown by 1 GiB stops there: levels
// that are never freed would otherwise take all the machine's memory.
#include "BenchMode.h"
#include "PhysicsBenchHost.h"
#include "ResidentMemory.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr char levelScript[] = R"(
function makeLevel(tied) {
    var level = {hits: 0};
    var space = level.space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0))
        .setCollisionType(1);
    for (var i = 0; i < 5; i++) {
        var body = space.addBody(new cp.Body(1, 1));
        body.setPos({x: i * 3, y: 0.9});
        space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0})).setCollisionType(2);
        if (tied) body.owner = level;
    }
    space.addCollisionHandler(1, 2, tied ? function () { level.hits++; } : ignore, null, null, null);
    return level;
}
// Made outside makeLevel, so that it holds none of a level's variables.
function ignore() {}
function round(tied) {
    for (var n = 0; n < 10; n++) {
        var level = makeLevel(tied);
        for (var step = 0; step < 3; step++) level.space.step(1 / 60);
    }
}
)";

constexpr long mostGrowthKiB = 1024 * 1024;

struct Turnover {
    long warmKiB = 0;
    long lastKiB = 0;
    int rounds = 0;
    bool stopped = false;
    double secondsPerRound = 0;
    // Infinite for a run stopped before its warm-up ended.
    double growth() const { return warmKiB > 0 ? double(lastKiB - warmKiB) / double(warmKiB) : 1.0 / 0.0; }
};

Turnover runRounds(ScriptingCore* host, bool tied, int warmRounds, int rounds) {
    const std::string call = tied ? "round(true)" : "round(false)";
    const long startKiB = residentKiB("self");
    Turnover result;
    auto start = std::chrono::steady_clock::now();
    while (result.rounds < rounds && result.lastKiB - startKiB < mostGrowthKiB) {
        host->evalString(call.c_str());
        if (++result.rounds % 60 == 0) JS_GC(host->getContext());
        result.lastKiB = residentKiB("self");
        if (result.rounds == warmRounds) {
            result.warmKiB = result.lastKiB;
            start = std::chrono::steady_clock::now();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int timedRounds = result.rounds > warmRounds ? result.rounds - warmRounds : result.rounds;
    result.secondsPerRound = seconds / std::max(1, timedRounds);
    result.stopped = result.rounds < rounds;
    return result;
}

void print(const char* name, const Turnover& turnover, int warmRounds) {
    std::printf("%s %8ld KiB after %d rounds, %8ld KiB after %d (growth %.1f%%), %.3f ms a round%s\n", name,
                turnover.warmKiB, warmRounds, turnover.lastKiB, turnover.rounds, turnover.growth() * 100.0,
                turnover.secondsPerRound * 1000.0, turnover.stopped ? ", stopped: 1 GiB more than at its start" : "");
}

} // namespace

int main() {
    ScriptingCore* host = startPhysicsHost(levelScript);
    const int warmRounds = benchmode::count(600, 60);
    const int rounds = benchmode::count(6000, 120);
    const Turnover reference = runRounds(host, false, warmRounds, rounds);
    const Turnover tied = runRounds(host, true, warmRounds, rounds);
    print("levels referring to nothing:", reference, warmRounds);
    print("levels tied to their spaces:", tied, warmRounds);
    std::printf("tied round time ratio %.2f to the reference (target <= 1.5), tied growth target < 5%%\n",
                tied.secondsPerRound / reference.secondsPerRound);
    TargetVerdict verdict;
    verdict.below(tied.growth(), 0.05);
    verdict.atMost(tied.secondsPerRound / reference.secondsPerRound, 1.5);
    delete host; // ends the script engine before the process's own exit
    verdict.print();
    return 0;
}
