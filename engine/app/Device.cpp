/*
 * Keeps the accelerometer and screen settings in file-level variables that no platform call reads,
 * and works out the DPI afresh on each call from the director's current view.
 */
#include "app/Device.h"

#include "app/Director.h"
#include "app/GLViewImpl.h"

#include <epoxy/gl.h> // before GLFW, which would otherwise bring the system's GL header
#include <GLFW/glfw3.h>

#include <cmath>

namespace cocos2d {

namespace {
bool accelerometerEnabled = false;
float accelerometerInterval = 0.0f;
bool keepScreenOn = false;
constexpr float baseDpi = 96.0f;
} // namespace

void Device::setAccelerometerEnabled(bool enabled) { accelerometerEnabled = enabled; }
bool Device::isAccelerometerEnabled() { return accelerometerEnabled; }
void Device::setAccelerometerInterval(float interval) { accelerometerInterval = interval; }
float Device::getAccelerometerInterval() { return accelerometerInterval; }
void Device::setKeepScreenOn(bool on) { keepScreenOn = on; }
bool Device::isKeepScreenOn() { return keepScreenOn; }

int Device::getDPI() {
    // A missing view and a view of another class both give null here, so both end at the base
    // value.
    auto* view = dynamic_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    GLFWwindow* window = view ? view->getWindow() : nullptr;
    if (!window) return static_cast<int>(baseDpi);
    float scaleX = 1.0f, scaleY = 1.0f;
    glfwGetWindowContentScale(window, &scaleX, &scaleY);
    // Only the horizontal scale counts. Rounding matters for uneven scales: 1.1 gives 105.6, so
    // 106, where a bare cast would cut it to 105.
    return static_cast<int>(std::lround(baseDpi * scaleX));
}

} // namespace cocos2d
