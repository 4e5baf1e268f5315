#pragma once

#include "app/OffscreenContext.h"

#include <memory>

namespace cocos2d {

// Makes the offscreen context (loading the GL driver, which takes most of a
// headless start) on a thread of its own while the main thread goes on with
// other work, such as starting the script engine. The context is current on
// no thread until take() makes it current on the caller's; the making thread
// is done with it by then. Both functions are for the main thread only.
namespace OffscreenContextStarter {

// Starts making a context with a framebuffer of this size; does nothing
// while one is being made or waits to be taken.
void start(int width, int height);
// The started context (waiting for it), current on the calling thread with
// a framebuffer of this size; one made now when none was started or the
// started one failed; null when the machine offers no such context.
std::unique_ptr<OffscreenContext> take(int width, int height);

} // namespace OffscreenContextStarter
} // namespace cocos2d
