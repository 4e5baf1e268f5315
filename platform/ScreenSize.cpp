/*
 * Asks GLFW for the primary monitor's video mode and answers 0 by 0 when a step yields nothing.
 */
#include "ScreenSize.h"

#include <GLFW/glfw3.h>

namespace platform {

ScreenSize primaryScreenSize(GLFWwindow* window) {
    if (!window) return {};
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return {};
    return {mode->width, mode->height};
}

} // namespace platform
