#include "base/AsyncTaskPool.h"

#include "app/Director.h"
#include "base/Scheduler.h"

namespace cocos2d {

namespace {
AsyncTaskPool* sharedPool = nullptr;
}

// One thread taking queued tasks in order until it is told to stop.
class AsyncTaskPool::Worker {
public:
    struct Task {
        std::function<void()> work;
        std::function<void()> done;
    };

    explicit Worker(Scheduler* scheduler) : scheduler_(scheduler), thread_([this] { run(); }) {}

    ~Worker() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stopping_ = true;
            tasks_.clear();
        }
        wake_.notify_all();
        thread_.join();
    }

    void push(Task task) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    void clear() {
        std::lock_guard<std::mutex> guard(lock_);
        tasks_.clear();
    }

private:
    void run() {
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> guard(lock_);
                wake_.wait(guard, [this] { return stopping_ || !tasks_.empty(); });
                if (stopping_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            if (task.work) task.work();
            // The main thread's scheduler takes the callback at its next update.
            if (task.done) scheduler_->performFunctionInCocosThread(task.done);
        }
    }

    Scheduler* scheduler_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

AsyncTaskPool* AsyncTaskPool::getInstance() {
    if (!sharedPool) sharedPool = new AsyncTaskPool();
    return sharedPool;
}

void AsyncTaskPool::destoryInstance() {
    AsyncTaskPool* pool = sharedPool;
    sharedPool = nullptr;
    if (pool) pool->release();
}

AsyncTaskPool::AsyncTaskPool() : scheduler_(Director::getInstance()->getScheduler()) {
    scheduler_->retain();
    for (auto& worker : workers_) worker = std::make_unique<Worker>(scheduler_);
}

AsyncTaskPool::~AsyncTaskPool() {
    if (sharedPool == this) sharedPool = nullptr;
    for (auto& worker : workers_) worker.reset();
    scheduler_->release();
}

void AsyncTaskPool::stopTasks(TaskType type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(TaskType::TASK_MAX_TYPE)) workers_[index]->clear();
}

void AsyncTaskPool::enqueue(TaskType type, const TaskCallback& callback, void* callbackParam,
                            std::function<void()> task) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return;
    std::function<void()> done;
    if (callback) done = [callback, callbackParam] { callback(callbackParam); };
    workers_[index]->push(Worker::Task{std::move(task), std::move(done)});
}

} // namespace cocos2d
