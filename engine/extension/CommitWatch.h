#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace cocos2d {
namespace extension {

// Waits, for the assets managers made on storage folders that hold a commit
// cut short, until each commit is finished: here, as soon as the folder's
// StorageLock can be had, or by whoever holds the folder (another manager,
// another process). One thread of the process looks at every folder waited
// on, each once however many managers wait on it, at once and then every
// `interval`, and ends once no folder is waited on; what it finds reaches
// the waiters on the main thread. A wait holds no manager: a manager that
// goes cancels its wait.
class CommitWatch {
public:
    // How often a folder whose holder keeps it is looked at again.
    static constexpr std::chrono::milliseconds interval{50};

    // Main thread: `ended` runs on the main thread once the folder holds no
    // commit cut short, with an empty failure, or once that commit cannot
    // be finished here, with why. The number names the wait (never 0).
    static size_t wait(const std::string& storagePath, std::function<void(const std::string& failure)> ended);
    // Main thread: `ended` never runs, and goes.
    static void cancel(size_t wait);
    // Main thread: ends the thread, as a restart of the scripts or the end
    // of the program must once their managers cancelled their waits: a
    // commit it finishes is finished first, and it has ended when this
    // returns. A later wait starts it again.
    static void stop();
};

} // namespace extension
} // namespace cocos2d
