// Plays a looped movement on 100 armatures of 30 bones for 600 frames of
// 1/60 s (the animation, every bone's tween and the bone transforms; nothing
// is drawn), beside 3,000 nodes each running a RotateBy through the action
// manager in the same run: one bone against one node. It prints the update
// time per frame of both and their ratio. The target: the armatures within 3
// times the actions.
//
// The machine is shared and its timings wander, so each measurement is made
// three times, interleaved, and the fastest of each is kept.
//
//   bench_armature                 100 armatures, 3,000 nodes
//   BENCH_SMOKE=1 bench_armature   2 armatures, 60 nodes (a run that only shows it still works)
#include "BenchMode.h"
#include "TargetVerdict.h"
#include "base/AutoreleasePool.h"
#include "cocos2d.h"
#include "studio/ArmatureTypes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocostudio;

namespace {

constexpr int frames = 600;
constexpr int rounds = 3;
constexpr int bonesPerArmature = 30;
constexpr int movementFrames = 30;
constexpr float frameTime = 1.0f / 60;

double secondsOf(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FrameData* keyFrame(int index, float turn, float x) {
    FrameData* frame = FrameData::create();
    frame->frameID = index;
    frame->skewX = turn;
    frame->skewY = turn;
    frame->x = x;
    frame->tweenEasing = tweenfunc::Sine_EaseInOut;
    return frame;
}

// An armature of 30 bones in chains of five, and one looped movement that
// turns and moves every bone through three key frames.
void addBenchmarkData() {
    ArmatureData* armature = ArmatureData::create();
    armature->name = "bench";
    MovementData* movement = MovementData::create();
    movement->name = "swing";
    movement->duration = movementFrames;
    movement->durationTween = movementFrames;
    movement->loop = true;
    for (int i = 0; i < bonesPerArmature; ++i) {
        BoneData* bone = BoneData::create();
        bone->name = "bone" + std::to_string(i);
        if (i % 5 != 0) bone->parentName = "bone" + std::to_string(i - 1);
        bone->pose.x = 10.0f;
        armature->addBoneData(bone);
        MovementBoneData* frames = MovementBoneData::create();
        frames->name = bone->name;
        frames->addFrameData(keyFrame(0, 0.0f, 0.0f));
        frames->addFrameData(keyFrame(movementFrames / 2, 0.5f, 5.0f));
        frames->addFrameData(keyFrame(movementFrames, 0.0f, 0.0f));
        frames->frameList.at(0)->duration = movementFrames / 2;
        frames->frameList.at(1)->duration = movementFrames / 2;
        frames->duration = movementFrames;
        movement->addMovementBoneData(frames);
    }
    AnimationData* animation = AnimationData::create();
    animation->name = "bench";
    animation->addMovement(movement);
    ArmatureDataManager::getInstance()->addArmatureData("bench", armature, "bench");
    ArmatureDataManager::getInstance()->addAnimationData("bench", animation, "bench");
}

// The armatures: the seconds the frames take and the last bone's x.
double runArmatures(int count, float* lastX) {
    std::vector<Armature*> armatures;
    for (int i = 0; i < count; ++i) {
        Armature* armature = Armature::create("bench");
        armature->retain();
        armature->getAnimation()->play("swing");
        armatures.push_back(armature);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (Armature* armature : armatures) armature->update(frameTime);
    }
    const double seconds = secondsOf(start);
    *lastX = armatures.front()->getBone("bone4")->getNodeToArmatureAffine().tx;
    for (Armature* armature : armatures) armature->release();
    return seconds;
}

// The reference: nodes each turning through a RotateBy.
double runActions(int count, float* rotation) {
    auto* manager = new ActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) {
        auto* node = new Node();
        manager->addAction(RepeatForever::create(RotateBy::create(1, 90)), node, false);
        nodes.push_back(node);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    const auto start = std::chrono::steady_clock::now();
    manager->update(0);
    for (int frame = 0; frame < frames; ++frame) manager->update(frameTime);
    const double seconds = secondsOf(start);
    *rotation = nodes.front()->getRotation();
    manager->release();
    for (Node* node : nodes) node->release();
    return seconds;
}

} // namespace

int main() {
    const int armatureCount = benchmode::count(100, 2);
    const int nodeCount = armatureCount * bonesPerArmature;
    addBenchmarkData();
    float boneX = 0, nodeRotation = 0;
    double armatures = 1e30, actions = 1e30;
    for (int round = 0; round < rounds; ++round) {
        actions = std::min(actions, runActions(nodeCount, &nodeRotation));
        armatures = std::min(armatures, runArmatures(armatureCount, &boneX));
    }
    std::printf("%d armatures of %d bones, %d nodes, %d frames, fastest of %d rounds\n", armatureCount,
                bonesPerArmature, nodeCount, frames, rounds);
    std::printf("actions    %8.3f ms a frame  (first node turned %.1f)\n", actions * 1000 / frames, nodeRotation);
    std::printf("armatures  %8.3f ms a frame  (a chain's last bone at x %.3f)\n", armatures * 1000 / frames, boneX);
    std::printf("ratio %.2f (target <= 3)\n", armatures / actions);
    TargetVerdict verdict;
    verdict.atMost(armatures / actions, 3);
    verdict.print();
    return 0;
}
