// The script loader's byte-code path: a ".jsc" file of any bytes beside its
// source. The loader must run the source (or the byte code of a file that is
// really this program's) and never crash or hang.
#include "FuzzCheck.h"
#include "FuzzGameFolder.h"
#include "ScriptingCore.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HostGame run;
    run.game.write("main.jsc", data, size);
    run.host->cleanCompiledScript("main.js");
    FUZZ_CHECK(run.host->runScriptFile("main.js"));
    return 0;
}
