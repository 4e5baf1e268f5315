/*
 * Sets up an offscreen GL context through the director and times bare uniform calls on it. The
 * context must be current, and the program owning the location in use, before either timing
 * function runs.
 */
#include "HeadlessGLCalls.h"

#include "app/Director.h"
#include "app/GLViewImpl.h"

#include <chrono>
#include <cstdlib>

namespace headlessgl {

namespace {

template <class Loop>
double bestOfThree(Loop loop) {
    // The fastest run counts, since interruptions only add time; the start value is larger than a
    // real run takes.
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        loop();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
    }
    return best;
}

} // namespace

bool makeCurrentContext() {
    // Set before the view is created, so that the setting is in place by then.
    setenv("ENGINE_HEADLESS", "1", 1);
    auto* view = cocos2d::GLViewImpl::createWithRect("bench_bindings", cocos2d::Rect(0, 0, 64, 64));
    cocos2d::Director::getInstance()->setOpenGLView(view);
    return view->hasGLContext();
}

void endContext() { cocos2d::Director::destroyInstance(); }

double timeUniform4f(GLint location, int calls) {
    return bestOfThree([&] {
        // The first component follows i, so successive calls pass changing values.
        for (int i = 0; i < calls; ++i) glUniform4f(location, static_cast<GLfloat>(i), 1.0f, 2.0f, 3.0f);
    });
}

double timeUniform4fv(GLint location, int calls) {
    const GLfloat values[4] = {0.0f, 1.0f, 2.0f, 3.0f};
    return bestOfThree([&] {
        for (int i = 0; i < calls; ++i) glUniform4fv(location, 1, values);
    });
}

} // namespace headlessgl
