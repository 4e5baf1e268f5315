/*
 * Runs queued tasks one at a time on a worker thread: push adds under the lock, serve takes the
 * oldest and runs it unlocked, then posts its done.
 */
#include "base/TaskThread.h"

#include "base/MainThreadQueue.h"

namespace cocos2d {

TaskThread::~TaskThread() { stop(); }

// The tasks dropped go once the thread has ended: their `done` may hold
// what owns this thread.
void TaskThread::stop() {
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        dropped.swap(tasks_);
    }
    arrived_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void TaskThread::push(std::function<void()> work, std::function<void()> done) {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) return;
    tasks_.push_back({std::move(work), std::move(done)});
    // Under the lock, so concurrent pushes start only one thread; none starts after stop, as
    // stopping_ is never reset.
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
        // From here a result shared through run() is held by done alone, so it goes with done.
        task.work = nullptr;
        if (task.done) MainThreadQueue::post(std::move(task.done));
    }
}

} // namespace cocos2d
