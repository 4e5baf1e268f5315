#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runtime {

// One screen size that the debug window offers.
struct ScreenSizePreset {
    std::string title;
    int32_t width = 0;
    int32_t height = 0;
};

// What the development runtime takes from the launch configuration: the
// ports of its three servers (0: the system chooses, for tests), the entry
// script, the orientation, the window-on-top flag and the screen sizes.
struct RuntimeSettings {
    int32_t consolePort = 6050;
    int32_t uploadPort = 6060;
    int32_t debugPort = 5086;
    std::string entry = "main.js";
    bool landscape = true;
    bool windowTop = false;
    std::vector<ScreenSizePreset> presets;
};

// The address that the runtime's servers listen on, and the only one.
constexpr char runtimeListenAddress[] = "127.0.0.1";

// The process-wide settings; the application fills them before it starts
// the runtime.
RuntimeSettings& runtimeSettings();

// Whether the environment asks for the runtime (ENGINE_RUNTIME=1).
bool runtimeRequested();

// The runtime's version text, "1.6".
const char* runtimeVersionText();

} // namespace runtime
