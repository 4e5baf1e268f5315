// The script loader's byte-code path: a ".jsc" file of any bytes beside its
// source. The loader must run the source (or the byte code of a file that is
// really this program's) and never crash or hang.
#include "FuzzCheck.h"
#include "FuzzGameFolder.h"
#include "ScriptingCore.h"

#include <vector>

namespace {

// The script host for the whole run, in a game folder holding main.js; it
// ends with the run, so the engine's memory goes back before the leak check.
struct HostGame {
    HostGame() {
        const char source[] = "var ran = true;";
        game.write("main.js", reinterpret_cast<const uint8_t*>(source), sizeof(source) - 1);
        host->startHost();
    }
    ~HostGame() { delete host; }

    FuzzGameFolder game;
    ScriptingCore* host = ScriptingCore::getInstance();
};

} // namespace

// SpiderMonkey holds pointers in forms that the leak checker cannot follow,
// so libFuzzer's check after each input is off here; the corpus replay checks
// for leaks when the run ends, after the host has gone.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char noLeakCheck[] = "-detect_leaks=0";
    static std::vector<char*> arguments(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, noLeakCheck);
    arguments.push_back(nullptr);
    *argc = int(arguments.size() - 1);
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HostGame run;
    run.game.write("main.jsc", data, size);
    run.host->cleanCompiledScript("main.js");
    FUZZ_CHECK(run.host->runScriptFile("main.js"));
    return 0;
}
