#include "extension/CommitWatch.h"

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "extension/StorageLock.h"
#include "extension/UpdateStaging.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace cocos2d {
namespace extension {

namespace {

using Ended = std::function<void(const std::string&)>;

using Clock = std::chrono::steady_clock;

// A folder waited on: its number of waits, the newest of them, and when it
// is looked at next (at once for a new wait, then an interval after its
// last look) until the thread finds its commit over since the newest wait
// came (the waits up to it then end on the main thread, and it is not
// looked at again unless a wait comes).
struct Folder {
    size_t waits = 0;
    size_t newestWait = 0;
    Clock::time_point due;
};

// A folder to look at, with the newest wait its finding answers.
struct Look {
    std::string folder;
    size_t upToWait;
};

struct Watch {
    std::mutex lock;
    std::condition_variable woken;
    // Under the lock: the folders waited on; those not found over, by when
    // each is looked at next; whether a wait came since the thread last
    // looked; whether the thread still looks.
    std::map<std::string, Folder> watched;
    std::set<std::pair<Clock::time_point, std::string>> dueLooks;
    bool fresh = false;
    bool running = false;
    std::atomic<bool> stopping{false};
    // Main thread only.
    std::map<std::string, std::map<size_t, Ended>> waiting;
    std::unordered_map<size_t, std::string> folderOfWait;
    size_t lastWait = 0;
    std::thread thread;
};

// Ends the thread as the process exits (a commit it finishes is finished
// first): a thread left unjoined is one leaked.
struct StopAtExit {
    StopAtExit() = default;
    StopAtExit(const StopAtExit&) = delete;
    StopAtExit& operator=(const StopAtExit&) = delete;
    ~StopAtExit() { CommitWatch::stop(); }
};

// Never destroyed: what the thread handed over may still run as the process
// exits.
Watch& watch() {
    static Watch* const shared = new Watch;
    static const StopAtExit stopAtExit;
    return *shared;
}

// The folder's commit cut short finished (an empty failure) or not to be
// finished here (why); nothing while another holds the folder.
std::optional<std::string> commitOutcome(const std::string& folder) {
    const UpdateStaging staging(folder);
    if (!staging.commitCutShort()) return std::string();
    const StorageLock lock(folder);
    if (lock.held()) return staging.finishInterruptedCommit();
    if (lock.heldByAnother()) return std::nullopt;
    log("AssetsManagerEx: %s", lock.failure().c_str());
    return lock.failure();
}

// One wait of the folder less for the thread.
void unwatch(Watch& shared, const std::string& folder) {
    std::lock_guard<std::mutex> guard(shared.lock);
    const auto found = shared.watched.find(folder);
    if (found == shared.watched.end() || --found->second.waits != 0) return;
    shared.dueLooks.erase({found->second.due, folder});
    shared.watched.erase(found);
}

// Main thread: the wait's call, which is taken out with the wait; none
// when the wait is no more.
Ended takeWait(Watch& shared, size_t wait) {
    const auto found = shared.folderOfWait.find(wait);
    if (found == shared.folderOfWait.end()) return nullptr;
    const std::string folder = std::move(found->second);
    shared.folderOfWait.erase(found);
    const auto waits = shared.waiting.find(folder);
    Ended ended = std::move(waits->second[wait]);
    waits->second.erase(wait);
    if (waits->second.empty()) shared.waiting.erase(waits);
    unwatch(shared, folder);
    return ended;
}

// Main thread: the waits of the folder made before the thread looked end,
// each as long as no call before cancelled it. A wait made since may be on
// a commit begun after the look: the thread looks again for it.
void deliver(const std::string& folder, const std::string& failure, size_t upToWait) {
    Watch& shared = watch();
    const auto found = shared.waiting.find(folder);
    if (found == shared.waiting.end()) return;
    std::vector<size_t> waits;
    for (const auto& entry : found->second) {
        if (entry.first <= upToWait) waits.push_back(entry.first);
    }
    for (const size_t wait : waits) {
        if (const Ended ended = takeWait(shared, wait)) ended(failure);
    }
}

void report(Watch& shared, const Look& look, const std::string& failure) {
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        const auto found = shared.watched.find(look.folder);
        if (found != shared.watched.end() && found->second.newestWait == look.upToWait) {
            shared.dueLooks.erase({found->second.due, look.folder});
        }
    }
    MainThreadQueue::post([look, failure] { deliver(look.folder, failure, look.upToWait); });
}

void lookAt(Watch& shared, const std::vector<Look>& looks) {
    for (const Look& look : looks) {
        if (shared.stopping) return;
        if (std::optional<std::string> outcome = commitOutcome(look.folder)) report(shared, look, *outcome);
    }
}

// With the lock held: the folder's look due at `due`, in place of any it had.
void schedule(Watch& shared, const std::string& path, Folder& folder, Clock::time_point due) {
    shared.dueLooks.erase({folder.due, path});
    folder.due = due;
    shared.dueLooks.emplace(due, path);
}

// With the lock held: the folders whose look is due, each due again an
// interval later.
std::vector<Look> takeDueLooks(Watch& shared, Clock::time_point now) {
    std::vector<Look> looks;
    while (!shared.dueLooks.empty() && shared.dueLooks.begin()->first <= now) {
        const std::string path = shared.dueLooks.begin()->second;
        Folder& folder = shared.watched.at(path);
        looks.push_back(Look{path, folder.newestWait});
        schedule(shared, path, folder, now + CommitWatch::interval);
    }
    return looks;
}

// Looks at once at a folder that comes, then at each folder an interval
// after its last look; ends as soon as none is left to look at.
void serve(Watch& shared) {
    std::unique_lock<std::mutex> guard(shared.lock);
    for (;;) {
        shared.fresh = false;
        if (shared.stopping || shared.dueLooks.empty()) break;
        const Clock::time_point next = shared.dueLooks.begin()->first;
        const Clock::time_point now = Clock::now();
        if (now < next) {
            shared.woken.wait_until(guard, next, [&shared] { return shared.stopping || shared.fresh; });
            continue;
        }
        const std::vector<Look> looks = takeDueLooks(shared, now);
        guard.unlock();
        lookAt(shared, looks);
        guard.lock();
    }
    shared.running = false;
}

} // namespace

constexpr std::chrono::milliseconds CommitWatch::interval;

size_t CommitWatch::wait(const std::string& storagePath, std::function<void(const std::string& failure)> ended) {
    Watch& shared = watch();
    const size_t wait = ++shared.lastWait;
    shared.waiting[storagePath].emplace(wait, std::move(ended));
    shared.folderOfWait.emplace(wait, storagePath);
    bool start = false;
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        Folder& folder = shared.watched[storagePath];
        ++folder.waits;
        folder.newestWait = wait;
        schedule(shared, storagePath, folder, Clock::now());
        shared.fresh = true;
        start = !shared.running;
        shared.running = true;
    }
    shared.woken.notify_one();
    if (start) {
        if (shared.thread.joinable()) shared.thread.join();
        shared.thread = std::thread(serve, std::ref(shared));
    }
    return wait;
}

void CommitWatch::cancel(size_t wait) { takeWait(watch(), wait); }

void CommitWatch::stop() {
    Watch& shared = watch();
    shared.stopping = true;
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.woken.notify_all();
    }
    if (shared.thread.joinable()) shared.thread.join();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.running = false;
    shared.stopping = false;
}

} // namespace extension
} // namespace cocos2d
