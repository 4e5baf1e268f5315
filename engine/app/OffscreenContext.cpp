/*
 * Opens a GL context with no window and keeps one framebuffer as its drawing target. Opening goes
 * in a fixed order: find the display, initialise it, bind desktop GL as the thread's API, create
 * the context, make it current, and only then create the framebuffer, whose GL calls need a
 * current context. A thread that takes the context over goes through makeCurrent, which binds the
 * API and the framebuffer again.
 */
#include "app/OffscreenContext.h"

#include <epoxy/egl.h>

namespace cocos2d {

namespace {

EGLDisplay surfacelessDisplay() {
    if (!epoxy_has_egl()) return EGL_NO_DISPLAY;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Client extensions are asked for without a display; a null answer means that EGL has none to
    // list, and the surfaceless platform is then not tried.
    if (!clientExtensions || !epoxy_extension_in_string(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return EGL_NO_DISPLAY;
    }
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

EGLContext compatibilityContext(EGLDisplay display) {
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Without a matching config the context is asked for with a null one, which EGL takes where it
    // supports contexts without a config.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height) {
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    if (!context->open(width, height)) return nullptr;
    return context;
}

std::unique_ptr<OffscreenContext> OffscreenContext::createReleased(int width, int height) {
    std::unique_ptr<OffscreenContext> context = create(width, height);
    if (!context) return nullptr;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Waits for the clear to complete before the thread lets go of the context.
    glFinish();
    // Releases the context and the thread's own EGL state with it.
    eglReleaseThread();
    return context;
}

bool OffscreenContext::open(int width, int height) {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) return false;
    EGLContext context = compatibilityContext(display);
    if (context == EGL_NO_CONTEXT) return false;
    // Stored before the steps that may still fail, so that the destructor, run when create gives
    // up, destroys the context.
    context_ = context;
    if (!makeCurrent() || !framebuffer_.create(width, height)) return false;
    framebuffer_.bind();
    return true;
}

// The display stays initialised: every context of the process shares it.
OffscreenContext::~OffscreenContext() {
    if (context_) {
        // Names are deleted only in their own context.
        if (makeCurrent()) {
            framebuffer_.release();
            // A context that is still current would only be marked for destruction, so it is let
            // go first.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        } else {
            framebuffer_.abandon();
        }
        eglDestroyContext(display_, context_);
    }
}

bool OffscreenContext::makeCurrent() {
    // The client API bound is the calling thread's own.
    if (!eglBindAPI(EGL_OPENGL_API) || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        return false;
    }
    // During open the framebuffer has no name yet, and open binds it after creating it.
    if (framebuffer_.name()) framebuffer_.bind();
    return true;
}

bool OffscreenContext::resize(int width, int height) {
    if (width == framebuffer_.width() && height == framebuffer_.height()) return true;
    // The old size is read before create is tried, because a refusal is answered by a second
    // create at that size. The bind below serves both outcomes.
    const int oldWidth = framebuffer_.width();
    const int oldHeight = framebuffer_.height();
    const bool resized = framebuffer_.create(width, height);
    if (!resized) framebuffer_.create(oldWidth, oldHeight);
    framebuffer_.bind();
    return resized;
}

void OffscreenContext::finishFrame() { glFinish(); }

} // namespace cocos2d
