// The launch configuration reader over a "config.json" of any bytes: the
// configuration is read afresh for each input and every value is asked for.
#include "FuzzGameFolder.h"
#include "LaunchConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzGameFolder game;
    game.write("config.json", data, size);
    LaunchConfig::destroyInstance();
    LaunchConfig* config = LaunchConfig::getInstance();
    volatile size_t seen = config->getViewName().size() + config->getEntry().size();
    for (int32_t i = 0; i < config->getSimulatorScreenSizeCount(); ++i) {
        seen = seen + config->getSimulatorScreenSize(i).title.size();
    }
    LaunchConfig::destroyInstance();
    return 0;
}
