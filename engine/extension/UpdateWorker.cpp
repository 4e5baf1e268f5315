/*
 * Queues jobs under one lock for a single thread that the first post starts. The thread takes a
 * job, runs it unlocked so that posting need not wait for slow work, then gives its completion to
 * the scheduler.
 */
#include "extension/UpdateWorker.h"

#include "app/Director.h"
#include "base/Scheduler.h"

namespace cocos2d {
namespace extension {

UpdateWorker::~UpdateWorker() {
    {
        // Set under the lock, so the worker cannot miss the notification between testing the flag
        // and sleeping.
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    arrived_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// The scheduler is taken on the main thread, where jobs are posted.
void UpdateWorker::post(std::function<void()> work, std::function<void()> done) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::lock_guard<std::mutex> guard(lock_);
    scheduler_ = scheduler;
    jobs_.push_back({std::move(work), std::move(done)});
    if (!thread_.joinable()) thread_ = std::thread(&UpdateWorker::serve, this);
    arrived_.notify_one();
}

void UpdateWorker::serve() {
    for (;;) {
        Job job;
        Scheduler* scheduler = nullptr;
        {
            std::unique_lock<std::mutex> guard(lock_);
            arrived_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            scheduler = scheduler_;
        }
        job.work();
        // Drops the work's share of the result, leaving done to release the last one.
        job.work = nullptr;
        scheduler->performFunctionInCocosThread(std::move(job.done));
    }
}

} // namespace extension
} // namespace cocos2d
