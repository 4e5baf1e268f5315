#include "app/OffscreenContextStarter.h"

#include <future>
#include <system_error>

namespace cocos2d {
namespace OffscreenContextStarter {

namespace {

// The context being made. A process that never takes it waits for its
// thread at exit, so that no thread is left inside the driver then.
std::future<std::unique_ptr<OffscreenContext>> startedContext;

// The started context made current here at the asked size; null (and gone,
// so that nothing of it stays current) when it failed.
std::unique_ptr<OffscreenContext> takeStartedContext(int width, int height) {
    std::unique_ptr<OffscreenContext> context = startedContext.get();
    if (!context) return nullptr;
    if (!context->makeCurrent() || !context->resize(width, height)) context.reset();
    return context;
}

} // namespace

void start(int width, int height) {
    if (startedContext.valid()) return;
    try {
        startedContext = std::async(std::launch::async, OffscreenContext::createReleased, width, height);
    } catch (const std::system_error&) {
        // No thread to spare: take() makes the context itself.
    }
}

std::unique_ptr<OffscreenContext> take(int width, int height) {
    if (startedContext.valid()) {
        if (std::unique_ptr<OffscreenContext> context = takeStartedContext(width, height)) return context;
    }
    return OffscreenContext::create(width, height);
}

} // namespace OffscreenContextStarter
} // namespace cocos2d
