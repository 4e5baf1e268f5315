// Reads a generated scene of the editor's JSON export (N nodes, each with an
// action tag and a position and a scale timeline over 100 frames) into a
// node tree and its timeline action, started on the tree so that every
// timeline finds its node, beside RapidJSON parsing the same text plus
// making N bare nodes, in the same run. The target: the read within 3 times
// the reference.
//
// The machine is shared and its timings wander, so each measurement is made
// three times, interleaved, and the fastest of each is kept.
//
//   bench_studio                 2,000 nodes
//   BENCH_SMOKE=1 bench_studio   20 nodes (a run that only shows it still works)
#include "BenchMode.h"
#include "2d/Node.h"
#include "TargetVerdict.h"
#include "base/AutoreleasePool.h"
#include "studio/ActionTimeline.h"
#include "studio/TimelineFileReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 3;
constexpr int duration = 100;

double secondsSince(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A root holding N sprites in rows of 50, and per sprite a position and a
// scale timeline with key frames at 0, 50 and 100.
std::string sceneText(int count) {
    std::string text = "{\"nodeTree\": {\"classname\": \"Node\", \"options\": {\"name\": \"root\"}, \"children\": [";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::string("{\"classname\": \"Node\", \"options\": {\"name\": \"n") +
                std::to_string(i) + "\", \"actionTag\": " + std::to_string(i + 1) + ", \"x\": " +
                std::to_string(i % 50 * 10) + ", \"y\": " + std::to_string(i / 50 * 10) + "}}";
    }
    text += "]}, \"action\": {\"duration\": " + std::to_string(duration) + ", \"speed\": 1, \"timelines\": [";
    for (int i = 0; i < count; ++i) {
        const std::string tag = std::to_string(i + 1);
        text += (i ? "," : "") + std::string("{\"frameType\": \"PositionFrame\", \"actionTag\": ") + tag +
                ", \"frames\": [{\"frameIndex\": 0, \"x\": 0, \"y\": 0}, {\"frameIndex\": 50, \"x\": 40, \"y\": 0,"
                " \"tweenType\": 4}, {\"frameIndex\": 100, \"x\": 0, \"y\": 0}]}," +
                "{\"frameType\": \"ScaleFrame\", \"actionTag\": " + tag +
                ", \"frames\": [{\"frameIndex\": 0, \"x\": 1, \"y\": 1}, {\"frameIndex\": 100, \"x\": 2, \"y\": 2}]}";
    }
    return text + "]}}";
}

// The read: the tree and the action, started on the tree. Gives the seconds
// and the number of timelines bound to a node.
double readScene(const std::string& text, size_t* bound) {
    const auto start = std::chrono::steady_clock::now();
    cocos2d::Node* tree = nullptr;
    cocostudio::timeline::ActionTimeline* action = nullptr;
    std::string error;
    if (!cocostudio::timeline::readTimelineFile(text, &tree, &action, &error)) {
        std::printf("the scene was refused: %s\n", error.c_str());
        return 1e30;
    }
    action->gotoFrameAndPlay(0);
    action->startWithTarget(tree);
    const double seconds = secondsSince(start);
    *bound = std::count_if(action->getTimelines().begin(), action->getTimelines().end(),
                           [](cocostudio::timeline::Timeline* timeline) { return timeline->getNode() != nullptr; });
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return seconds;
}

// The reference: RapidJSON's parse of the same text and N bare nodes.
double parseAndMakeNodes(const std::string& text, int count, size_t* members) {
    const auto start = std::chrono::steady_clock::now();
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    std::vector<cocos2d::Node*> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) nodes.push_back(new cocos2d::Node());
    const double seconds = secondsSince(start);
    *members = document.IsObject() ? document.MemberCount() : 0;
    for (cocos2d::Node* node : nodes) node->release();
    return seconds;
}

} // namespace

int main() {
    const int count = benchmode::count(2000, 20);
    const std::string text = sceneText(count);
    double read = 1e30, reference = 1e30;
    size_t bound = 0, members = 0;
    for (int round = 0; round < rounds; ++round) {
        reference = std::min(reference, parseAndMakeNodes(text, count, &members));
        read = std::min(read, readScene(text, &bound));
    }
    std::printf("%d nodes, %zu bytes of scene, %d frames, fastest of %d rounds\n", count, text.size(), duration,
                rounds);
    std::printf("parse + bare nodes  %8.2f ms  (%zu top-level members)\n", reference * 1000, members);
    std::printf("scene read          %8.2f ms  (%zu timelines bound)\n", read * 1000, bound);
    std::printf("ratio %.2f (target <= 3)\n", read / reference);
    TargetVerdict verdict;
    verdict.atMost(read / reference, 3);
    verdict.print();
    return 0;
}
