// Times one scheduler update after one round and after many rounds of nodes
// that schedule a timer and an update and are dropped without a cleanup
// (half never added, half removed with removeFromParent(false)), beside a
// few hundred running nodes whose schedules the update calls. The dropped
// nodes' natives die with the round: what the update costs must not grow
// with the rounds. Target: the update after many rounds within 1.5 times
// the update after one.
#include "BenchMode.h"
#include "SchedulingBench.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"

#include <cstdio>
#include <string>

namespace {

// One round: the nodes are made, scheduled and dropped, and the frame's end
// (the autorelease pool) and a collection let them go.
void dropRound(ScriptingCore* host, int count) {
    host->evalString(("dropRound(" + std::to_string(count) + ")").c_str());
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    host->evalString("garbageCollect()");
}

} // namespace

int main() {
    const int count = benchmode::count(20000, 20);
    const int rounds = benchmode::count(8, 2);
    const int running = 300;
    ScriptingCore* host = startScriptHost();
    host->evalString(("var calls = 0, stage = new cc.Node(); stage.retain(); stage.onEnter();"
                      "function tick() { calls++; }"
                      "for (var i = 0; i < " + std::to_string(running) + "; i++) {"
                      "  var node = new cc.Node(); node.update = tick; stage.addChild(node);"
                      "  node.schedule(tick, 0); node.scheduleUpdate(); }"
                      "function dropRound(count) {"
                      "  for (var i = 0; i < count; i++) {"
                      "    var node = new cc.Node(); node.update = tick;"
                      "    if (i % 2) { stage.addChild(node); node.removeFromParent(false); }"
                      "    node.schedule(tick, 0); node.scheduleUpdate(); } }")
                         .c_str());
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    const int runs = 50;
    dropRound(host, count);
    auto update = [scheduler] { scheduler->update(1.0f / 60.0f); };
    const double afterOne = bestOf(runs, update);
    for (int round = 1; round < rounds; ++round) dropRound(host, count);
    const double afterMany = bestOf(runs, update);

    std::printf("dropped nodes a round      %d\n", count);
    std::printf("running nodes              %d\n", running);
    std::printf("update after 1 round       %8.1f us\n", afterOne * 1e6);
    std::printf("update after %d rounds      %8.1f us\n", rounds, afterMany * 1e6);
    return finishScriptBench(host, afterMany / afterOne, 1.5);
}
