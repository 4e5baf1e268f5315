// Steps N nodes for 600 frames of 1/60 s, each running a RepeatForever of an
// eased Sequence (MoveBy, RotateBy), beside a plain loop that computes the
// same positions and rotations by hand in the same run, and prints both and
// their ratio. The target: the actions within 3 times the plain loop. For
// comparison it also prints the hand computation placed on N nodes of its own
// through their setters, as a game moving its nodes without actions would,
// and the same motion through the cheapest chain of virtual objects
// (BareActionChain.h).
//
// The machine is shared and its timings wander, so each measurement is made
// three times, interleaved, and the fastest of each is kept.
//
//   bench_actions           10,000 nodes
//   BENCH_SMOKE=1 bench_actions   100 nodes (a run that only shows it still works)
#include "BareActionChain.h"
#include "BenchMode.h"
#include "TargetVerdict.h"
#include "base/AutoreleasePool.h"
#include "cocos2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int frames = 600;
constexpr int rounds = 3;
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
struct Lap {
    float time = 0, startX = 0, startRotation = 0;

    // Advances a frame; gives the eased share of the lap, 0 to 1.
    float advance() {
        time += frameTime;
        if (time >= 2.0f) {
            time -= 2.0f;
            startX += moveDistance;
            startRotation += turnAngle;
        }
        return -0.5f * (std::cos(3.14159265f * time / 2.0f) - 1);
    }
    float x(float eased) const { return startX + moveDistance * std::fmin(eased * 2, 1.0f); }
    float rotation(float eased) const { return startRotation + turnAngle * std::fmax(eased * 2 - 1, 0.0f); }
};

// The hand-made motion placed on nodes.
double runNodeLoop(int count, float* firstX) {
    std::vector<Lap> laps(count);
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(new Node());
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < count; ++i) {
            const float eased = laps[i].advance();
            nodes[i]->setPosition(Vec2(laps[i].x(eased), 0));
            nodes[i]->setRotation(laps[i].rotation(eased));
        }
    }
    const double seconds = secondsOf(start);
    *firstX = nodes.front()->getPositionX();
    for (Node* node : nodes) node->release();
    return seconds;
}

// The plain loop: the hand computation alone, into a bare array.
double runPlainLoop(int count, float* firstX) {
    struct Placed {
        float x = 0, rotation = 0;
    };
    std::vector<Lap> laps(count);
    std::vector<Placed> placed(count);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < count; ++i) {
            const float eased = laps[i].advance();
            placed[i] = {laps[i].x(eased), laps[i].rotation(eased)};
        }
    }
    const double seconds = secondsOf(start);
    *firstX = placed.front().x;
    return seconds;
}

} // namespace

int main() {
    const int count = benchmode::count(10000, 100);
    float actionX = 0, plainX = 0, nodeX = 0, chainX = 0;
    double actions = 1e30, plain = 1e30, nodeLoop = 1e30, chain = 1e30;
    for (int round = 0; round < rounds; ++round) {
        plain = std::min(plain, runPlainLoop(count, &plainX));
        nodeLoop = std::min(nodeLoop, runNodeLoop(count, &nodeX));
        chain = std::min(chain, barechain::run(count, frames, frameTime, &chainX));
        actions = std::min(actions, runActions(count, &actionX));
    }
    std::printf("%d nodes, %d frames, fastest of %d rounds\n", count, frames, rounds);
    std::printf("plain loop  %8.2f ms  (first node at x %.3f)\n", plain * 1000, plainX);
    std::printf("node loop   %8.2f ms  (first node at x %.3f)  actions / node loop %.2f\n", nodeLoop * 1000, nodeX,
                actions / nodeLoop);
    std::printf("bare chain  %8.2f ms  (first node at x %.3f)  bare chain / plain loop %.2f\n", chain * 1000, chainX,
                chain / plain);
    std::printf("actions     %8.2f ms  (first node at x %.3f)\n", actions * 1000, actionX);
    std::printf("ratio %.2f (target <= 3)\n", actions / plain);
    TargetVerdict verdict;
    verdict.atMost(actions / plain, 3);
    verdict.print();
    return 0;
}
