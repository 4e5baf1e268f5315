// Times a million script calls of a wrapped member (node.setTag(i), then
// node.getPosition()) beside a million calls of an empty native, in one run,
// and prints the ratios. The target: a wrapped call within 2.5 times the
// empty native call.
#include "BenchMode.h"
#include "ScriptingCore.h"
#include "auto/jsb_cocos2dx_auto.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

bool emptyNative(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

void defineEmptyNative(JSContext* cx, JS::HandleObject global) {
    JS_DefineFunction(cx, global, "emptyNative", emptyNative, 1, 0);
}

// Seconds the script takes, best of three runs.
double timeScript(ScriptingCore* host, const std::string& source) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        host->evalString(source.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
    }
    return best;
}

} // namespace

int main() {
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->addRegisterFunction(defineEmptyNative);
    host->startHost();
    host->evalString("var node = new cc.Node(); var empty = { call: emptyNative };");

    const int calls = benchmode::count(1000000, 1000);
    const double nanosPerCall = 1e9 / calls;
    const std::string loop = "for (var i = 0; i < " + std::to_string(calls) + "; i++) ";
    const double empty = timeScript(host, loop + "empty.call(i);");
    const double setTag = timeScript(host, loop + "node.setTag(i);");
    const double getPosition = timeScript(host, loop + "node.getPosition();");

    std::printf("empty native call      %8.1f ns per call\n", empty * nanosPerCall);
    std::printf("node.setTag(i)         %8.1f ns per call  ratio %.2f (target <= 2.5)\n", setTag * nanosPerCall,
                setTag / empty);
    std::printf("node.getPosition()     %8.1f ns per call  ratio %.2f (target <= 2.5)\n", getPosition * nanosPerCall,
                getPosition / empty);
    delete host; // ends the script engine before the process's own exit
    return 0;
}
