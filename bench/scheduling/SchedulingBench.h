#pragma once

// What the scheduling benchmarks share: a script host with the engine's
// classes, installed as the engine's script engine (so that it hears of
// node events and of natives that die), the best of several timed runs, and
// the end of a run (the stage's nodes let go, the host gone, the verdict on
// the ratio).
#include "ScriptingCore.h"
#include "TargetVerdict.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"
#include "script/ScriptSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

inline ScriptingCore* startScriptHost() {
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->addRegisterFunction(cocos2d_specifics_registerAll);
    host->startHost();
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    return host;
}

// Seconds per run of the action, best of the runs.
template <class Action>
double bestOf(int runs, Action action) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        action();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Prints the ratio against its bound, lets the script's "stage" go, ends the
// host and prints the verdict.
inline int finishScriptBench(ScriptingCore* host, double ratio, double bound) {
    std::printf("ratio                      %8.2f (target <= %g)\n", ratio, bound);
    host->evalString("stage.onExit(); stage.cleanup(); stage.release();");
    cocos2d::ScriptEngineManager::destroyInstance();
    TargetVerdict verdict;
    verdict.atMost(ratio, bound);
    verdict.print();
    return 0;
}
