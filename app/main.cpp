// The client's process entry: one instance at a time, then the application loop.
#include "AllocatorTuning.h"
#include "AppDelegate.h"
#include "DevelopmentRuntime.h"
#include "FileSizeLimit.h"
#include "SingleInstanceLock.h"
#include "ThreadStack.h"
#include "base/Log.h"

#include <cstddef>

namespace {

// The application runs on a thread with this stack: the script engine takes
// all of it but the room the engine's own walks need (see ScriptingCore), so
// that scripts overriding the tree walks reach the depth limit many times
// over, whatever stack the system gives the main thread.
constexpr size_t applicationStackBytes = size_t{64} << 20;

} // namespace

int main(int, char**) {
    platform::keepFreedMemoryForReuse();
    platform::reportWritesPastTheFileSizeLimit();
    // The command line has no effect on the program.
    platform::SingleInstanceLock lock("tessalddz");
    if (!lock.acquired()) {
        cocos2d::log("client: another client is running (it holds the lock file %s); this one ends",
                     lock.path().c_str());
        return 0;
    }
    handOverInstanceLock(&lock);

    return platform::runWithStack(applicationStackBytes, [] {
        AppDelegate app;
        return cocos2d::Application::getInstance()->run();
    });
}
