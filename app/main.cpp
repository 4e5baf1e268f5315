// The client's process entry: one instance at a time, then the application loop.
#include "AppDelegate.h"
#include "DevelopmentRuntime.h"
#include "SingleInstanceLock.h"

int main(int, char**) {
    // The command line has no effect on the program.
    platform::SingleInstanceLock lock("tessalddz");
    if (!lock.acquired()) return 0;
    handOverInstanceLock(&lock);

    AppDelegate app;
    return cocos2d::Application::getInstance()->run();
}
