#pragma once

#include "app/GLView.h"

#include <functional>
#include <memory>

struct GLFWwindow;

namespace cocos2d {

class OffscreenContext;

// The desktop view: a GLFW window with an OpenGL context, or, without a
// display (or with ENGINE_HEADLESS=1), an offscreen context of the frame
// size. Without either the view has no context: the loop, timers and
// scripts run the same way and frames go undrawn.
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
    // Headless, the offscreen context's framebuffer.
    unsigned int getFrameFramebuffer() const override;
    void setFrameSize(float width, float height) override;
    void setFrameZoomFactor(float zoom) override;
    void setCursorVisible(bool visible) override;
    void setViewName(const std::string& name) override;

    // Called with the engine's key code of every key pressed in the window,
    // before the key reaches the scene (the debug window's F5).
    void setKeyPressHook(std::function<void(int keyCode)> hook) { keyPressHook_ = std::move(hook); }
    void notifyKeyPressed(int keyCode) const;
    // Holds the window above all others, or not (nothing without a window).
    void setAlwaysOnTop(bool onTop);
    // Asks the window to close as its close button would; false when there
    // is no window (headless).
    bool requestWindowClose();

    bool isHeadless() const { return window_ == nullptr; }
    bool hasGLContext() const { return window_ != nullptr || offscreen_ != nullptr; }
    GLFWwindow* getWindow() const { return window_; }

    // True when the environment asks for no window or has no display.
    static bool headlessRequested();
    // Headless, starts making the GL context of the next view (of this
    // frame) on a thread of its own, so that the caller can do other work
    // before it makes the view. A window and its context are made on the
    // main thread with the view, so with a display this does nothing.
    static void prepareContext(const Rect& rect, float frameZoomFactor = 1.0f);

private:
    GLViewImpl();
    bool open(const std::string& viewName, const Rect& rect, float frameZoomFactor);
    bool openWindow(const std::string& title, int width, int height);
    bool openOffscreen(int width, int height);
    void resizeSurface();

    GLFWwindow* window_ = nullptr;
    std::unique_ptr<OffscreenContext> offscreen_;
    bool ended_ = false;
    std::function<void(int keyCode)> keyPressHook_;
};

} // namespace cocos2d
