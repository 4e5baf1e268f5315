#pragma once

#include <string>

struct GLFWwindow;

namespace platform {

// Puts the text (UTF-8, up to its first zero byte) on the system clipboard
// through the window system. The window is the program's open window, which
// proves the window system is there; without one (no display, or running
// headless) nothing is copied. True when the window system took the text.
bool copyTextToClipboard(GLFWwindow* window, const std::string& text);

} // namespace platform
