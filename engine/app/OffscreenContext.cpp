#include "app/OffscreenContext.h"

#include <epoxy/egl.h>

namespace cocos2d {

namespace {

EGLDisplay surfacelessDisplay() {
    if (!epoxy_has_egl()) return EGL_NO_DISPLAY;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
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

bool OffscreenContext::open(int width, int height) {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) return false;
    EGLContext context = compatibilityContext(display);
    if (context == EGL_NO_CONTEXT) return false;
    context_ = context;
    makeCurrent();
    if (!framebuffer_.create(width, height)) return false;
    framebuffer_.bind();
    return true;
}

// The display stays initialised: every context of the process shares it.
OffscreenContext::~OffscreenContext() {
    if (context_) {
        makeCurrent();
        framebuffer_.release();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    if (framebuffer_.name()) framebuffer_.bind();
}

bool OffscreenContext::resize(int width, int height) {
    if (width == framebuffer_.width() && height == framebuffer_.height()) return true;
    const int oldWidth = framebuffer_.width();
    const int oldHeight = framebuffer_.height();
    const bool resized = framebuffer_.create(width, height);
    if (!resized) framebuffer_.create(oldWidth, oldHeight);
    framebuffer_.bind();
    return resized;
}

void OffscreenContext::finishFrame() { glFinish(); }

} // namespace cocos2d
