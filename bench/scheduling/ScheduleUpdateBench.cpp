// Times one scheduler update that calls the script "update" of N nodes
// scheduled with scheduleUpdate (2,000 by default, or the count given),
// beside a script loop calling the same N functions, in one run, and prints
// both and their ratio. The target: the update within 2 times the loop.
#include "BenchMode.h"
#include "ScriptingCore.h"
#include "TargetVerdict.h"
#include "app/Director.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "base/Scheduler.h"
#include "cocos2d_specifics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Seconds per run of the action, best of the runs.
double bestOf(int runs, const std::function<void()>& action) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        action();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : benchmode::count(2000, 20);
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->addRegisterFunction(cocos2d_specifics_registerAll);
    host->startHost();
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
    std::printf("ratio                      %8.2f (target <= 2)\n", update / loop);
    host->evalString("stage.onExit(); stage.cleanup(); stage.release();");
    delete host;
    TargetVerdict verdict;
    verdict.atMost(update / loop, 2);
    verdict.print();
    return 0;
}
