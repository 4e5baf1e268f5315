#include "Clipboard.h"

#include <GLFW/glfw3.h>

namespace platform {

bool copyTextToClipboard(GLFWwindow* window, const std::string& text) {
    if (!window) return false;
    glfwGetError(nullptr); // forget an error of an earlier call
    glfwSetClipboardString(window, text.c_str());
    return glfwGetError(nullptr) == GLFW_NO_ERROR;
}

} // namespace platform
