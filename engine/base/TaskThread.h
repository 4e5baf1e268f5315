#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace cocos2d {

// One thread that takes queued tasks in the order they came and hands each
// task's `done` to the main thread (see MainThreadQueue: it runs at an update
// of the director's scheduler of the time). The thread starts with the first
// task. `work` is destroyed on the thread before `done` is handed over, so
// only `done` may hold engine objects (it is made, run and destroyed on the
// main thread); `work` takes plain data and copies. Stopping the thread, or
// destroying it, waits for the task under way and drops the tasks not begun.
class TaskThread {
public:
    TaskThread() = default;
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    void push(std::function<void()> work, std::function<void()> done);

    // `work`'s result handed to `done` on the main thread.
    template <class Result>
    void run(std::function<Result()> work, std::function<void(Result&)> done) {
        auto result = std::make_shared<Result>();
        push([work = std::move(work), result] { *result = work(); },
             [done = std::move(done), result] { done(*result); });
    }

    // Drops the tasks not begun; the one under way finishes.
    void clear();
    // Main thread: ends the thread as its destruction does; tasks pushed
    // later are dropped.
    void stop();

private:
    struct Task {
        std::function<void()> work;
        std::function<void()> done;
    };

    void serve();

    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace cocos2d
