#pragma once

// The script host of the physics benchmarks: started with "cp" registered,
// the benchmark's script run.

#include "ScriptingCore.h"
#include "chipmunk/js_bindings_chipmunk_registration.h"

inline ScriptingCore* startPhysicsHost(const char* script) {
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(cp_registerAll);
    host->startHost();
    host->evalString(script);
    return host;
}
