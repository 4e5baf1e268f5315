#pragma once

struct GLFWwindow;

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The primary monitor's size in pixels, through the window system. The
// window is the program's open window, which proves the window system is
// there; without one (no display, or running headless) the size is 0 by 0.
ScreenSize primaryScreenSize(GLFWwindow* window);

} // namespace platform
