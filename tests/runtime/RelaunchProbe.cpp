// Stands in for the client around a restart from the debug window. Each copy
// takes the instance lock "relaunch-probe" and prints what it sees. The
// first copy (the marker file, the first argument, not there yet) writes
// the marker and restarts through the menu: by its command, or by F5 when
// the second argument is "key"; the copy that starts prints whether it got
// the lock.
#include "DesktopWindowMenu.h"
#include "SingleInstanceLock.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string marker = argv[1];
    platform::SingleInstanceLock lock("relaunch-probe");
    const bool restarted = ::access(marker.c_str(), F_OK) == 0;
    if (restarted) {
        std::printf(lock.acquired() ? "copy: running with the lock\n" : "copy: the lock is still held\n");
        return lock.acquired() ? 0 : 3;
    }
    std::ofstream(marker) << "first";
    runtime::DesktopWindowMenu menu;
    menu.setInstanceLock(&lock);
    std::printf("first: restarting\n");
    if (std::string(argv[2]) == "key") {
        menu.onKeyPressed(51);
    } else {
        menu.onCommand(runtime::DesktopWindowMenu::RESTART);
    }
    std::printf("first: the restart did not happen\n");
    return 1;
}
