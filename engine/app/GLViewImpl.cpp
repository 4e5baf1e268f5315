/*
 * Opens the surface that frames are drawn on and passes GLFW's window events to the engine. open()
 * sets the base view's size, then makes either a window or an offscreen context; window_ and
 * offscreen_ are never both set, and with neither the methods that need a surface do nothing. The
 * input callbacks find their view through the window's user pointer, while the iconify and focus
 * ones go to the Application instance. end() releases the surface and may run more than once, as
 * the destructor calls it too.
 */
#include "app/GLViewImpl.h"

#include "app/Application.h"
#include "app/OffscreenContext.h"
#include "app/OffscreenContextStarter.h"
#include "app/ViewInput.h"
#include "base/Log.h"
#include "renderer/GLStateCache.h"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

namespace {

// Set once glfwInit() has succeeded and shared by all views; after a failure the next window tries
// again.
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

ViewInput* inputOf(GLFWwindow* window) {
    // openWindow() stores the view as a GLViewImpl pointer, so the cast back from void* must name
    // the same type.
    auto* view = static_cast<GLViewImpl*>(glfwGetWindowUserPointer(window));
    return view ? &view->getInput() : nullptr;
}

void onMouseButton(GLFWwindow* window, int button, int action, int) {
    double x = 0;
    double y = 0;
    // GLFW's button callback carries no position, so the cursor is asked for it.
    glfwGetCursorPos(window, &x, &y);
    if (ViewInput* input = inputOf(window)) {
        input->mouseButton(button, action == GLFW_PRESS, static_cast<float>(x), static_cast<float>(y));
    }
}

void onCursor(GLFWwindow* window, double x, double y) {
    if (ViewInput* input = inputOf(window)) input->mouseMoved(static_cast<float>(x), static_cast<float>(y));
}

void onScroll(GLFWwindow* window, double scrollX, double scrollY) {
    double x = 0;
    double y = 0;
    glfwGetCursorPos(window, &x, &y);
    if (ViewInput* input = inputOf(window)) {
        input->mouseScrolled(static_cast<float>(x), static_cast<float>(y), static_cast<float>(scrollX),
                             static_cast<float>(scrollY));
    }
}

// A press runs the key hook, then the editing key, then the key itself; a repeat sends only the
// editing key and a release only the key.
void onKey(GLFWwindow* window, int key, int, int action, int) {
    ViewInput* input = inputOf(window);
    if (!input) return;
    if (action == GLFW_PRESS) {
        static_cast<GLViewImpl*>(glfwGetWindowUserPointer(window))->notifyKeyPressed(ViewInput::keyCodeOf(key));
    }
    if (action != GLFW_RELEASE) input->windowEditingKey(key);
    if (action != GLFW_REPEAT) input->windowKey(key, action == GLFW_PRESS);
}

void onCharacter(GLFWwindow* window, unsigned int codePoint) {
    if (ViewInput* input = inputOf(window)) input->windowCharacter(codePoint);
}

// Rounds to the nearest pixel, as a truncating cast would lose one when the product falls just
// short of a whole number.
int pixels(float points, float zoom) { return static_cast<int>(std::lround(points * zoom)); }

} // namespace

// Only the exact value 1 forces headless; otherwise one non-empty display variable is enough for a
// window.
bool GLViewImpl::headlessRequested() {
    const char* headless = std::getenv("ENGINE_HEADLESS");
    if (headless && std::strcmp(headless, "1") == 0) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(display && *display) && !(wayland && *wayland);
}

void GLViewImpl::prepareContext(const Rect& rect, float frameZoomFactor) {
    if (!headlessRequested()) return;
    // The size is worked out as open() does it, so that the context started here matches the size
    // that take() is given.
    OffscreenContextStarter::start(pixels(rect.size.width, frameZoomFactor), pixels(rect.size.height, frameZoomFactor));
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    auto* view = new GLViewImpl();
    view->open(viewName, rect, frameZoomFactor);
    // The caller gets an autoreleased view and must retain it to keep it.
    view->autorelease();
    return view;
}

GLViewImpl* GLViewImpl::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, 960, 640), 1.0f);
}

GLViewImpl::GLViewImpl() = default;

GLViewImpl::~GLViewImpl() { end(); }

bool GLViewImpl::open(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    setViewName(viewName);
    // The base versions are called because there is no surface to resize yet. The size is then
    // read back from them, since they may refuse a value.
    GLView::setFrameSize(rect.size.width, rect.size.height);
    GLView::setFrameZoomFactor(frameZoomFactor);
    const int width = pixels(getFrameSize().width, getFrameZoomFactor());
    const int height = pixels(getFrameSize().height, getFrameZoomFactor());
    const bool opened = headlessRequested() ? openOffscreen(width, height) : openWindow(viewName, width, height);
    if (!opened) {
        log("GLViewImpl: no GL context could be made; frames run undrawn");
        // Running without a context is allowed, so this counts as opened; the shared GL flag is
        // just not raised.
        return true;
    }
    GL::setContextAvailable(true);
    return true;
}

bool GLViewImpl::openOffscreen(int width, int height) {
    offscreen_ = OffscreenContextStarter::take(width, height);
    return offscreen_ != nullptr;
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
    // Clipping nodes take one stencil bit per nesting level: 8 at least.
    glfwWindowHint(GLFW_STENCIL_BITS, attrs.stencilBits > 8 ? attrs.stencilBits : 8);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window_) {
        // A driver without a 3.3 compatibility context: take what it offers.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        // GLFW accepts a named profile only for OpenGL 3.2 and up, so the profile goes back to any
        // along with version 1.0. The other hints stay set from above.
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
        window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    }
    if (!window_) return false;
    // glfwSwapInterval() acts on the current context, so this comes first.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(0); // the application loop keeps the frame interval itself
    glfwSetWindowIconifyCallback(window_, onIconify);
    glfwSetWindowFocusCallback(window_, onFocus);
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetCursorPosCallback(window_, onCursor);
    glfwSetScrollCallback(window_, onScroll);
    glfwSetKeyCallback(window_, onKey);
    glfwSetCharCallback(window_, onCharacter);
    return true;
}

void GLViewImpl::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    resizeSurface();
}

void GLViewImpl::setFrameZoomFactor(float zoom) {
    GLView::setFrameZoomFactor(zoom);
    resizeSurface();
}

// When the base view refuses a value it keeps the old one, so this then asks for the old size
// again.
void GLViewImpl::resizeSurface() {
    const int width = pixels(getFrameSize().width, getFrameZoomFactor());
    const int height = pixels(getFrameSize().height, getFrameZoomFactor());
    if (offscreen_) {
        if (!offscreen_->resize(width, height)) log("GLViewImpl: the framebuffer cannot be %dx%d", width, height);
    } else if (window_) {
        glfwSetWindowSize(window_, width, height);
    }
}

void GLViewImpl::setViewName(const std::string& name) {
    GLView::setViewName(name);
    if (window_) glfwSetWindowTitle(window_, name.c_str());
}

void GLViewImpl::notifyKeyPressed(int keyCode) const {
    if (keyPressHook_) keyPressHook_(keyCode);
}

void GLViewImpl::setAlwaysOnTop(bool onTop) {
    if (window_) glfwSetWindowAttrib(window_, GLFW_FLOATING, onTop ? GLFW_TRUE : GLFW_FALSE);
}

bool GLViewImpl::requestWindowClose() {
    if (!window_) return false;
    // Only raises the flag that windowShouldClose() reads; the window lives until end().
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
    return true;
}

void GLViewImpl::setCursorVisible(bool visible) {
    GLView::setCursorVisible(visible);
    if (window_) glfwSetInputMode(window_, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

void GLViewImpl::end() {
    ended_ = true;
    getInput().reset();
    // Has to come before window_ and offscreen_ are cleared, as hasGLContext() reads them. A view
    // that never had a context, or has already ended, leaves the shared flag alone.
    if (hasGLContext()) GL::setContextAvailable(false);
    if (window_) {
        glfwDestroyWindow(window_);
        window_ = nullptr;
    }
    offscreen_.reset();
}

bool GLViewImpl::isOpenGLReady() { return !ended_ && hasGLContext(); }

unsigned int GLViewImpl::getFrameFramebuffer() const { return offscreen_ ? offscreen_->framebuffer().name() : 0; }

void GLViewImpl::swapBuffers() {
    if (window_) {
        glfwSwapBuffers(window_);
    } else if (offscreen_) {
        offscreen_->finishFrame();
    }
}

// Without a window this turns true only once end() has run.
bool GLViewImpl::windowShouldClose() { return ended_ || (window_ && glfwWindowShouldClose(window_)); }

void GLViewImpl::pollEvents() {
    if (window_) glfwPollEvents();
}

} // namespace cocos2d
