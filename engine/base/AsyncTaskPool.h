#pragma once

#include "base/Ref.h"

#include <functional>
#include <memory>

namespace cocos2d {

class TaskThread;

// Runs work off the main thread: one worker thread per task type, each
// taking its tasks in order. A task's callback runs on the main thread at
// the next update, after the task ends, of the scheduler the director has
// then. A task reads plain data and copies; only its callback may hold
// engine objects.
class AsyncTaskPool : public Ref {
public:
    enum class TaskType { TASK_IO, TASK_NETWORK, TASK_OTHER, TASK_MAX_TYPE };
    using TaskCallback = std::function<void(void*)>;

    static AsyncTaskPool* getInstance();
    // Ends the pool: the task each worker is running finishes, queued ones
    // are dropped, and the workers are joined. (The engine's name.)
    static void destoryInstance();

    // Drops the queued tasks of a type; the one running finishes.
    void stopTasks(TaskType type);
    void enqueue(TaskType type, const TaskCallback& callback, void* callbackParam, std::function<void()> task);

    AsyncTaskPool();
    ~AsyncTaskPool() override;

private:
    std::unique_ptr<TaskThread> workers_[static_cast<int>(TaskType::TASK_MAX_TYPE)];
};

} // namespace cocos2d
