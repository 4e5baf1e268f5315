// Times one scheduler update that calls the script "update" of N nodes
// scheduled with scheduleUpdate (2,000 by default, or the count given),
// beside a script loop calling the same N functions, in one run, and prints
// both and their ratio. The target: the update within 2 times the loop.
#include "BenchMode.h"
#include "SchedulingBench.h"
#include "app/Director.h"
#include "base/Scheduler.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : benchmode::count(2000, 20);
    ScriptingCore* host = startScriptHost();
    host->evalString(("var calls = 0, nodes = [], stage = new cc.Node(); stage.retain(); stage.onEnter();"
                      "for (var i = 0; i < " + std::to_string(count) + "; i++) {"
                      "  var node = new cc.Node(); node.update = function (dt) { calls++; };"
                      "  stage.addChild(node); node.scheduleUpdate(); nodes.push(node); }"
                      "function callAll(dt) { for (var i = 0; i < nodes.length; i++) nodes[i].update(dt); }")
                         .c_str());
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    const int runs = 50;
    const double update = bestOf(runs, [&] { scheduler->update(1.0f / 60.0f); });
    const double loop = bestOf(runs, [&] { host->evalString("callAll(1 / 60)"); });
    host->evalString(("if (calls !== 2 * " + std::to_string(runs) + " * nodes.length) throw new Error(\"calls \" + calls);").c_str());

    std::printf("nodes                      %d\n", count);
    std::printf("scheduler update           %8.1f us\n", update * 1e6);
    std::printf("script loop (reference)    %8.1f us\n", loop * 1e6);
    return finishScriptBench(host, update / loop, 2);
}
