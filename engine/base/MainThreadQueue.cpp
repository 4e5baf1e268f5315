#include "base/MainThreadQueue.h"

#include "base/Scheduler.h"

#include <mutex>
#include <vector>

namespace cocos2d {

namespace {

struct QueueState {
    std::mutex lock;
    Scheduler* scheduler = nullptr;
    std::vector<std::function<void()>> posted;
    // Whether the followed scheduler holds a call of runPosted not yet run.
    bool handedToScheduler = false;
};

// Never destroyed: a thread may still hand something over while the
// process ends.
QueueState& queueState() {
    static auto* state = new QueueState();
    return *state;
}

} // namespace

void MainThreadQueue::post(std::function<void()> function) {
    if (!function) return;
    QueueState& state = queueState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.posted.push_back(std::move(function));
    if (state.handedToScheduler || !state.scheduler) return;
    state.handedToScheduler = true;
    state.scheduler->performFunctionInCocosThread(&MainThreadQueue::runPosted);
}

void MainThreadQueue::follow(Scheduler* scheduler) {
    QueueState& state = queueState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.scheduler = scheduler;
    // The scheduler left behind may never update again.
    state.handedToScheduler = scheduler && !state.posted.empty();
    if (state.handedToScheduler) scheduler->performFunctionInCocosThread(&MainThreadQueue::runPosted);
}

void MainThreadQueue::runPosted() {
    QueueState& state = queueState();
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        functions.swap(state.posted);
        state.handedToScheduler = false;
    }
    for (auto& function : functions) {
        function();
        function = nullptr;
    }
}

} // namespace cocos2d
