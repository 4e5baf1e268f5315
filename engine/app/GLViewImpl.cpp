#include "app/GLViewImpl.h"

#include "app/Application.h"
#include "base/Log.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

namespace {

bool glfwStarted = false;

void onIconify(GLFWwindow*, int iconified) {
    if (Application* app = Application::getInstance()) {
        if (iconified) {
            app->onEnterBackground();
        } else {
            app->onEnterForeground();
        }
    }
}

void onFocus(GLFWwindow*, int focused) {
    if (Application* app = Application::getInstance()) {
        if (focused) {
            app->onShow();
        } else {
            app->onHide();
        }
    }
}

} // namespace

bool GLViewImpl::headlessRequested() {
    const char* headless = std::getenv("ENGINE_HEADLESS");
    if (headless && std::strcmp(headless, "1") == 0) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(display && *display) && !(wayland && *wayland);
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    auto* view = new GLViewImpl();
    view->open(viewName, rect, frameZoomFactor);
    view->autorelease();
    return view;
}

GLViewImpl* GLViewImpl::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, 960, 640), 1.0f);
}

GLViewImpl::~GLViewImpl() { end(); }

bool GLViewImpl::open(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    setViewName(viewName);
    setFrameZoomFactor(frameZoomFactor);
    setFrameSize(rect.size.width, rect.size.height);
    if (headlessRequested()) return true;
    const int width = static_cast<int>(rect.size.width * frameZoomFactor);
    const int height = static_cast<int>(rect.size.height * frameZoomFactor);
    if (!openWindow(viewName, width, height)) {
        log("GLViewImpl: no window could be opened, running without one");
    }
    return true;
}

bool GLViewImpl::openWindow(const std::string& title, int width, int height) {
    if (!glfwStarted) {
        if (!glfwInit()) return false;
        glfwStarted = true;
    }
    const GLContextAttrs attrs = getGLContextAttrs();
    glfwWindowHint(GLFW_RED_BITS, attrs.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, attrs.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, attrs.blueBits);
    glfwWindowHint(GLFW_ALPHA_BITS, attrs.alphaBits);
    glfwWindowHint(GLFW_DEPTH_BITS, attrs.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, attrs.stencilBits);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window_) return false;
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    glewInit();
    glfwSwapInterval(0); // the application loop keeps the frame interval itself
    glfwSetWindowIconifyCallback(window_, onIconify);
    glfwSetWindowFocusCallback(window_, onFocus);
    return true;
}

void GLViewImpl::end() {
    ended_ = true;
    if (window_) {
        glfwDestroyWindow(window_);
        window_ = nullptr;
    }
}

bool GLViewImpl::isOpenGLReady() { return !ended_; }

void GLViewImpl::swapBuffers() {
    if (window_) glfwSwapBuffers(window_);
}

bool GLViewImpl::windowShouldClose() { return ended_ || (window_ && glfwWindowShouldClose(window_)); }

void GLViewImpl::pollEvents() {
    if (window_) glfwPollEvents();
}

} // namespace cocos2d
