// Steps N nodes for 600 frames of 1/60 s, each running a RepeatForever of an
// eased Sequence (MoveBy, RotateBy), beside a plain loop that computes the
// same positions and rotations in the same run, and prints both and their
// ratio. The target: the actions within 3 times the plain loop.
//
//   bench_actions           10,000 nodes
//   BENCH_SMOKE=1 bench_actions   100 nodes (a run that only shows it still works)
#include "BenchMode.h"
#include "base/AutoreleasePool.h"
#include "cocos2d.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int frames = 600;
constexpr float frameTime = 1.0f / 60;
constexpr float moveDistance = 100.0f;
constexpr float turnAngle = 90.0f;

double secondsOf(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The actions: returns the seconds the 600 frames take and the first node's x.
double runActions(int count, float* firstX) {
    auto* manager = new ActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) {
        auto* node = new Node();
        auto* sequence = Sequence::createWithTwoActions(MoveBy::create(1, Vec2(moveDistance, 0)),
                                                        RotateBy::create(1, turnAngle));
        manager->addAction(RepeatForever::create(EaseSineInOut::create(sequence)), node, false);
        nodes.push_back(node);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    const auto start = std::chrono::steady_clock::now();
    manager->update(0);
    for (int frame = 0; frame < frames; ++frame) manager->update(frameTime);
    const double seconds = secondsOf(start);
    *firstX = nodes.front()->getPositionX();
    manager->release();
    for (Node* node : nodes) node->release();
    return seconds;
}

// The same motion by hand: a two-second lap eased in and out, its first half
// moving and its second half turning.
double runPlainLoop(int count, float* firstX) {
    struct State {
        float lap = 0, x = 0, rotation = 0, startX = 0, startRotation = 0;
    };
    std::vector<State> states(count);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (State& s : states) {
            s.lap += frameTime;
            if (s.lap >= 2.0f) {
                s.lap -= 2.0f;
                s.startX += moveDistance;
                s.startRotation += turnAngle;
            }
            const float eased = -0.5f * (std::cos(3.14159265f * s.lap / 2.0f) - 1);
            s.x = s.startX + moveDistance * std::fmin(eased * 2, 1.0f);
            s.rotation = s.startRotation + turnAngle * std::fmax(eased * 2 - 1, 0.0f);
        }
    }
    const double seconds = secondsOf(start);
    *firstX = states.front().x;
    return seconds;
}

} // namespace

int main() {
    const int count = benchmode::count(10000, 100);
    float actionX = 0, plainX = 0;
    const double plain = runPlainLoop(count, &plainX);
    const double actions = runActions(count, &actionX);
    std::printf("%d nodes, %d frames\n", count, frames);
    std::printf("plain loop  %8.2f ms  (first node at x %.3f)\n", plain * 1000, plainX);
    std::printf("actions     %8.2f ms  (first node at x %.3f)\n", actions * 1000, actionX);
    std::printf("ratio %.2f (target <= 3)\n", actions / plain);
    return 0;
}
