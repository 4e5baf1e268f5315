// The script loader's byte-code path: a ".jsc" file of any bytes beside its
// source. The loader must run the source (or the byte code of a file that is
// really this program's) and never crash or hang.
#include "FuzzCheck.h"
#include "FuzzScriptHost.h"

FUZZ_WITHOUT_LEAK_CHECK_PER_INPUT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScriptHost run("var ran = true;", {});
    run.game.write("main.jsc", data, size);
    run.host->cleanCompiledScript("main.js");
    FUZZ_CHECK(run.host->runScriptFile("main.js"));
    return 0;
}
