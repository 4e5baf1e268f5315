#pragma once

#include "app/GLView.h"

struct GLFWwindow;

namespace cocos2d {

// The desktop view: a GLFW window with an OpenGL context, or, without a
// display (or with ENGINE_HEADLESS=1), a view of the same size with no
// window, so that the loop, timers and scripts run the same way.
class GLViewImpl : public GLView {
public:
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f);
    static GLViewImpl* create(const std::string& viewName);

    ~GLViewImpl() override;

    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    bool windowShouldClose() override;
    void pollEvents() override;

    bool isHeadless() const { return window_ == nullptr; }
    GLFWwindow* getWindow() const { return window_; }

    // True when the environment asks for no window or has no display.
    static bool headlessRequested();

private:
    GLViewImpl() = default;
    bool open(const std::string& viewName, const Rect& rect, float frameZoomFactor);
    bool openWindow(const std::string& title, int width, int height);

    GLFWwindow* window_ = nullptr;
    bool ended_ = false;
};

} // namespace cocos2d
