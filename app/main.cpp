// The client's process entry: one instance at a time, then the application loop.
#include "AllocatorTuning.h"
#include "AppDelegate.h"
#include "DevelopmentRuntime.h"
#include "SingleInstanceLock.h"
#include "base/Log.h"

int main(int, char**) {
    platform::keepFreedMemoryForReuse();
    // The command line has no effect on the program.
    platform::SingleInstanceLock lock("tessalddz");
    if (!lock.acquired()) {
        cocos2d::log("client: another client is running (it holds the lock file %s); this one ends",
                     lock.path().c_str());
        return 0;
    }
    handOverInstanceLock(&lock);

    AppDelegate app;
    return cocos2d::Application::getInstance()->run();
}
