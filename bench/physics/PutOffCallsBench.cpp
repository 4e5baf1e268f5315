// Calls put off to the end of a step from one collision call-out: a ball
// resting on the ground, whose pre-solve call-out adds a number of post-step
// calls (each an empty function) in the one step timed, which then runs
// them. The figure: the time of that step per call at 20,000 calls, beside
// the same at 2,000 (the reference, in the same run); each the best of
// nine rounds, the two counts taking turns, after a warm-up at 20,000. The
// heap keeps what it grew to (it is not handed back to the system between
// rounds), so that the figure is the calls' own, not the system's zeroing
// of fresh pages for the larger rounds. Target: a call costs within 1.5
// times as much at 20,000 as at 2,000, as putting one off costs the same
// however many wait.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "PhysicsBenchHost.h"
#include "TargetVerdict.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr char levelScript[] = R"(
var space = new cp.Space();
space.setGravity({x: 0, y: -100});
space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0));
var ball = space.addBody(new cp.Body(1, 1));
ball.setPos({x: 0, y: 0.9});
space.addShape(new cp.CircleShape(ball, 1, {x: 0, y: 0}));
var calls = 0;
function nothing() {}
space.addCollisionHandler(0, 0, null, function () {
    for (; calls > 0; calls--) space.addPostStepCallback(nothing);
    return true;
}, null, null);
space.step(1 / 60);
)";

// The step that puts the calls off and runs them; microseconds per call.
double stepPerCall(ScriptingCore* host, int calls) {
    host->evalString(("calls = " + std::to_string(calls)).c_str());
    const auto start = std::chrono::steady_clock::now();
    host->evalString("space.step(1 / 60)");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds * 1e6 / calls;
}

} // namespace

int main() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ScriptingCore* host = startPhysicsHost(levelScript);
    const int few = benchmode::count(2000, 20);
    const int many = benchmode::count(20000, 200);
    const int rounds = benchmode::count(9, 1);
    stepPerCall(host, many); // warm-up
    const BestCosts best =
        bestTakingTurns([host](int count) { return stepPerCall(host, count); }, few, many, rounds);
    const double ratio = best.many / best.few;
    std::printf("%d calls put off from one call-out: %.3f us a call\n", few, best.few);
    std::printf("%d calls put off from one call-out: %.3f us a call (%.2f times, target <= 1.5)\n", many, best.many,
                ratio);
    TargetVerdict verdict;
    verdict.atMost(ratio, 1.5);
    delete host; // ends the script engine before the process's own exit
    verdict.print();
    return 0;
}
