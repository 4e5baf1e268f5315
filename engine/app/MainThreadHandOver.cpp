#include "app/MainThreadHandOver.h"

#include "base/Scheduler.h"

#include <mutex>
#include <utility>
#include <vector>

namespace cocos2d {
namespace MainThreadHandOver {

namespace {

// What waits for the main thread, and the scheduler that takes it. The
// scheduler is retained and released on the main thread only (in follow);
// other threads reach it under the lock, while it is held.
struct Waiting {
    std::mutex lock;
    std::vector<std::function<void()>> functions;
    Scheduler* target = nullptr;
    // A run of what waits is handed to the target and has not begun.
    bool runPosted = false;
};

Waiting& waiting() {
    static Waiting* shared = new Waiting();
    return *shared;
}

void runWaiting() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard<std::mutex> guard(waiting().lock);
        waiting().runPosted = false;
        taken.swap(waiting().functions);
    }
    for (auto& function : taken) function();
}

// Called with the lock held.
void postRun(Waiting& shared) {
    if (shared.runPosted || !shared.target || shared.functions.empty()) return;
    shared.target->performFunctionInCocosThread(runWaiting);
    shared.runPosted = true;
}

} // namespace

void handOver(std::function<void()> function) {
    if (!function) return;
    Waiting& shared = waiting();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.functions.push_back(std::move(function));
    postRun(shared);
}

// A run handed to the old scheduler that it still makes finds nothing left.
void follow(Scheduler* scheduler) {
    Waiting& shared = waiting();
    if (scheduler) scheduler->retain();
    Scheduler* old = nullptr;
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        old = std::exchange(shared.target, scheduler);
        if (old != scheduler) shared.runPosted = false;
        if (!scheduler) dropped.swap(shared.functions);
        postRun(shared);
    }
    dropped.clear();
    if (old) old->release();
}

} // namespace MainThreadHandOver
} // namespace cocos2d
