// What other threads hand to the main thread runs there, in the order each
// thread handed it over, at updates of the director's scheduler of the time.
#include "app/Director.h"
#include "base/MainThreadQueue.h"
#include "base/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using cocos2d::MainThreadQueue;

TEST(MainThreadQueue, HandOversFromManyThreadsRunInTheirOrderAcrossSchedulerSwaps) {
    constexpr int threads = 4;
    constexpr int each = 200;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(threads);
    bool allOnMain = true;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < each; ++i) {
                MainThreadQueue::post([&, t, i] {
                    ran[t].push_back(i);
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // Schedulers swapped while the threads hand over; the ones left behind
    // are never updated again.
    int total = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int round = 0; total < threads * each && std::chrono::steady_clock::now() < deadline; ++round) {
        if (round % 3 == 0) {
            auto* replacement = new cocos2d::Scheduler();
            director->setScheduler(replacement);
            replacement->release();
        }
        director->getScheduler()->update(0.0f);
        total = 0;
        for (const auto& list : ran) total += static_cast<int>(list.size());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (std::thread& sender : senders) sender.join();
    director->getScheduler()->update(0.0f);
    std::vector<int> inOrder;
    for (int i = 0; i < each; ++i) inOrder.push_back(i);
    for (int t = 0; t < threads; ++t) EXPECT_EQ(ran[t], inOrder) << "thread " << t;
    EXPECT_TRUE(allOnMain);
}

} // namespace
