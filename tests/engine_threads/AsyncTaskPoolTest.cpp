// Work on the pool's threads, callbacks on the main thread at the next
// update of the director's scheduler (the one it has then), stopping a
// type's queue, and ending with work queued.
#include "app/Director.h"
#include "base/AsyncTaskPool.h"
#include "base/Scheduler.h"

#include <string>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using cocos2d::AsyncTaskPool;
using Type = AsyncTaskPool::TaskType;

// Holds a worker inside a task until released.
struct Gate {
    std::mutex lock;
    // One condition variable serves both directions. Each wait tests its own flag, so a wake-up
    // meant for the other side only makes it check again and sleep on.
    std::condition_variable opened;
    bool open = false;
    bool entered = false;
    // Called by the task: tells it has started, then waits.
    void wait() {
        std::unique_lock<std::mutex> guard(lock);
        entered = true;
        opened.notify_all();
        // Waiting gives up the mutex, which lets awaitEntry() and release() take it meanwhile. If
        // release() came first, open is already true and the task goes straight on.
        opened.wait(guard, [this] { return open; });
    }
    void awaitEntry() {
        std::unique_lock<std::mutex> guard(lock);
        opened.wait(guard, [this] { return entered; });
    }
    void release() {
        {
            std::lock_guard<std::mutex> guard(lock);
            open = true;
        }
        opened.notify_all();
    }
};

// Gives up after ten seconds without failing the test, so callers must check the result
// themselves. The scheduler is fetched once, at the start, so a swap has to be made before the
// call.
void updateUntil(const std::function<bool()>& done) {
    auto* scheduler = cocos2d::Director::getInstance()->getScheduler();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        scheduler->update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(AsyncTaskPool, CallbacksRunOnTheMainThreadInTaskOrder) {
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    for (int i = 0; i < 5; ++i) {
        pool->enqueue(
            Type::TASK_IO,
            [&, i](void*) {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            },
            nullptr, [] {});
    }
    EXPECT_TRUE(order.empty()); // nothing before an update
    updateUntil([&] { return order.size() == 5; });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(allOnMain);
    AsyncTaskPool::destoryInstance();
}

TEST(AsyncTaskPool, StopTasksDropsTheQueueOfItsTypeOnly) {
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    Gate gate;
    std::atomic<int> ran{0};
    pool->enqueue(Type::TASK_NETWORK, nullptr, nullptr, [&] { gate.wait(); ++ran; });
    for (int i = 0; i < 3; ++i) pool->enqueue(Type::TASK_NETWORK, nullptr, nullptr, [&] { ++ran; });
    int other = 0;
    pool->enqueue(Type::TASK_OTHER, [&](void*) { ++other; }, nullptr, [] {});
    // Without this wait, stopTasks() could find the gated task still queued and drop it too,
    // leaving ran at 0.
    gate.awaitEntry();
    pool->stopTasks(Type::TASK_NETWORK);
    // Opened only after the stop; the other way round, the worker could go on to the queued tasks
    // first.
    gate.release();
    updateUntil([&] { return other == 1; });
    AsyncTaskPool::destoryInstance(); // joins: the running task has finished
    // Only the gated task counts: 1, where running the three behind it as well would give 4.
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(other, 1);
}

TEST(AsyncTaskPool, EndingWithTasksQueuedJoinsAndRunsNoMore) {
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    Gate gate;
    std::atomic<int> ran{0};
    pool->enqueue(Type::TASK_IO, nullptr, nullptr, [&] { gate.wait(); ++ran; });
    for (int i = 0; i < 100; ++i) pool->enqueue(Type::TASK_IO, nullptr, nullptr, [&] { ++ran; });
    gate.awaitEntry();
    // The main thread is about to block in the join, so another thread has to open the gate. The
    // pause gives the ending time to begin while the worker is still held.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.release();
    });
    AsyncTaskPool::destoryInstance();
    // The opener uses the local gate, so it must finish before the test returns.
    opener.join();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_NE(AsyncTaskPool::getInstance(), nullptr); // a new pool on demand
    AsyncTaskPool::destoryInstance();
}

TEST(AsyncTaskPool, WorkBegunBeforeTheDirectorsSchedulerIsSwappedCallsBackAfterIt) {
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    Gate gate;
    std::vector<std::string> called;
    pool->enqueue(Type::TASK_IO, [&](void*) { called.push_back("begun before the swap"); }, nullptr,
                  [&] { gate.wait(); });
    gate.awaitEntry();
    auto* replacement = new cocos2d::Scheduler();
    director->setScheduler(replacement);
    // The director keeps its own reference, so the one from new is given up here.
    replacement->release();
    pool->enqueue(Type::TASK_IO, [&](void*) { called.push_back("queued after it"); }, nullptr, [] {});
    gate.release();
    // Updates only the replacement, so the callback of the task begun under the former scheduler
    // has to arrive there too.
    updateUntil([&] { return called.size() == 2; });
    EXPECT_EQ(called, (std::vector<std::string>{"begun before the swap", "queued after it"}));
    AsyncTaskPool::destoryInstance();
}

} // namespace
