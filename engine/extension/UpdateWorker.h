#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace cocos2d {

class Scheduler;

namespace extension {

// One thread that does an assets manager's slow work (digests, archives,
// large manifests) off the frame loop, one job at a time in the order they
// came, and hands each result to the main thread through the scheduler.
// `done` is made, run and destroyed on the main thread only, so it may hold
// engine objects (the manager keeps itself alive that way while a job is
// under way); `work` holds nothing that is reference-counted and is
// destroyed on the worker before `done` is handed over. Destroying the
// worker waits for the job under way and drops the jobs not begun.
class UpdateWorker {
public:
    UpdateWorker() = default;
    ~UpdateWorker();
    UpdateWorker(const UpdateWorker&) = delete;
    UpdateWorker& operator=(const UpdateWorker&) = delete;

    template <class Result>
    void run(std::function<Result()> work, std::function<void(Result&)> done) {
        auto result = std::make_shared<Result>();
        post([work = std::move(work), result] { *result = work(); },
             [done = std::move(done), result] { done(*result); });
    }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    void post(std::function<void()> work, std::function<void()> done);
    void serve();

    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<Job> jobs_;
    Scheduler* scheduler_ = nullptr;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace extension
} // namespace cocos2d
