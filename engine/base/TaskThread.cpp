#include "base/TaskThread.h"

#include "base/Scheduler.h"

namespace cocos2d {

TaskThread::~TaskThread() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        tasks_.clear();
    }
    arrived_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void TaskThread::push(Scheduler* scheduler, std::function<void()> work, std::function<void()> done) {
    std::lock_guard<std::mutex> guard(lock_);
    tasks_.push_back({scheduler, std::move(work), std::move(done)});
    if (!thread_.joinable()) thread_ = std::thread(&TaskThread::serve, this);
    arrived_.notify_one();
}

void TaskThread::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    tasks_.clear();
}

void TaskThread::serve() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> guard(lock_);
            arrived_.wait(guard, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        if (task.work) task.work();
        task.work = nullptr;
        // The main thread's scheduler takes the callback at its next update.
        if (task.done) task.scheduler->performFunctionInCocosThread(std::move(task.done));
    }
}

} // namespace cocos2d
