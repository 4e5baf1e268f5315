/*
 * Keeps the single settings object, built with its defaults on first use, and reads the runtime's
 * environment switch.
 */
#include "RuntimeSettings.h"

#include <cstdlib>
#include <cstring>

namespace runtime {

RuntimeSettings& runtimeSettings() {
    static RuntimeSettings settings;
    return settings;
}

bool runtimeRequested() {
    const char* value = std::getenv("ENGINE_RUNTIME");
    return value && std::strcmp(value, "1") == 0;
}

const char* runtimeVersionText() { return "1.6"; }

} // namespace runtime
