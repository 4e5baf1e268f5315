/*
 * Routes each task to the worker thread its type indexes, with a closure that passes callbackParam
 * to the callback as its completion step. The shared pool is created on the first request, and
 * again on a request after it was ended.
 */
#include "base/AsyncTaskPool.h"

#include "base/TaskThread.h"

namespace cocos2d {

namespace {
AsyncTaskPool* sharedPool = nullptr;
}

AsyncTaskPool* AsyncTaskPool::getInstance() {
    if (!sharedPool) sharedPool = new AsyncTaskPool();
    return sharedPool;
}

void AsyncTaskPool::destoryInstance() {
    AsyncTaskPool* pool = sharedPool;
    // Cleared before the release, so the shared pointer never names a pool that is being
    // destroyed.
    sharedPool = nullptr;
    if (pool) pool->release();
}

AsyncTaskPool::AsyncTaskPool() {
    for (auto& worker : workers_) worker = std::make_unique<TaskThread>();
}

AsyncTaskPool::~AsyncTaskPool() {
    if (sharedPool == this) sharedPool = nullptr;
    for (auto& worker : workers_) worker.reset();
}

void AsyncTaskPool::stopTasks(TaskType type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(TaskType::TASK_MAX_TYPE)) workers_[index]->clear();
}

void AsyncTaskPool::enqueue(TaskType type, const TaskCallback& callback, void* callbackParam,
                            std::function<void()> task) {
    const int index = static_cast<int>(type);
    // TASK_MAX_TYPE equals the array's length, so it is refused too; a refused task never gets its
    // callback.
    if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return;
    std::function<void()> done;
    if (callback) done = [callback, callbackParam] { callback(callbackParam); };
    workers_[index]->push(std::move(task), std::move(done));
}

} // namespace cocos2d
