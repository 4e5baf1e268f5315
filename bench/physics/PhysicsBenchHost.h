#pragma once

// The script host of the physics benchmarks: started with "cp" registered,
// the benchmark's own script run.

#include "ScriptingCore.h"
#include "chipmunk/js_bindings_chipmunk_registration.h"

// A run whose resident memory has grown by this much stops: levels that are
// never freed would otherwise take all the machine's memory.
constexpr long mostGrowthKiB = 1024 * 1024;

inline ScriptingCore* startPhysicsHost(const char* script) {
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(cp_registerAll);
    host->startHost();
    host->evalString(script);
    return host;
}
