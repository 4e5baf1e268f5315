// Timers and per-frame calls: how often they run, and what callbacks may do
// to the scheduler while it runs them.
#include "base/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using cocos2d::Scheduler;

struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    int expectedCalls;
};

TEST(Scheduler, TimersRunByIntervalRepeatAndDelay) {
    // Frames of 0.1 s; the frame a timer is scheduled in does not count.
    const TimerCase cases[] = {
        {"every frame", 0.0f, CC_REPEAT_FOREVER, 0.0f, 10, 9},
        {"every 0.25 s", 0.25f, CC_REPEAT_FOREVER, 0.0f, 10, 3},
        {"repeat 2 is three calls", 0.0f, 2, 0.0f, 10, 3},
        {"once after 0.35 s", 0.0f, 0, 0.35f, 10, 1},
        {"delay then every frame twice", 0.0f, 2, 0.2f, 10, 3},
        {"long frames catch up", 0.03f, CC_REPEAT_FOREVER, 0.0f, 3, 6},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int calls = 0;
        int target = 0;
        scheduler.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "t");
        for (int i = 0; i < c.frames; ++i) scheduler.update(0.1f);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST(Scheduler, PerFrameCallsRunInPriorityOrderAndPauseWithTheirTarget) {
    Scheduler scheduler;
    std::vector<int> order;
    int a = 0, b = 0, c = 0;
    scheduler.schedulePerFrame([&](float) { order.push_back(2); }, &a, 5, false);
    scheduler.schedulePerFrame([&](float) { order.push_back(1); }, &b, -5, false);
    scheduler.schedulePerFrame([&](float) { order.push_back(3); }, &c, 5, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    scheduler.pauseTarget(&a);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    order.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesOthersAndEverythingMidTick) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int aCalls = 0, bCalls = 0;
    scheduler.schedule(
        [&](float) {
            ++aCalls;
            scheduler.unschedule("a", &a);
            scheduler.unscheduleAllForTarget(&b);
        },
        &a, 0.0f, false, "a");
    scheduler.schedule([&](float) { ++bCalls; }, &b, 0.0f, false, "b");
    for (int i = 0; i < 4; ++i) scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_FALSE(scheduler.isScheduled("a", &a));

    int perFrameCalls = 0;
    scheduler.schedulePerFrame(
        [&](float) {
            ++perFrameCalls;
            scheduler.unscheduleAll();
        },
        &a, 0, false);
    scheduler.schedule([&](float) { ++bCalls; }, &b, 0.0f, false, "b");
    for (int i = 0; i < 3; ++i) scheduler.update(0.1f);
    EXPECT_EQ(perFrameCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

TEST(Scheduler, AnUpdateFromACallbackRunsAndTheOuterUpdateGoesOn) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int outer = 0, inner = 0;
    scheduler.schedulePerFrame(
        [&](float) {
            if (++outer == 2) scheduler.update(0.1f);
        },
        &a, 0, false);
    scheduler.schedule(
        [&](float) {
            ++inner;
            scheduler.unschedule("b", &b);
            scheduler.schedule([&](float) { ++inner; }, &b, 0.0f, false, "b");
        },
        &b, 0.0f, false, "b");
    for (int i = 0; i < 4; ++i) scheduler.update(0.1f);
    EXPECT_EQ(outer, 5);
    EXPECT_GE(inner, 2);
    EXPECT_TRUE(scheduler.isScheduled("b", &b));
}

TEST(Scheduler, UnscheduleAllSparesTheSystemPriority) {
    Scheduler scheduler;
    int system = 0, user = 0, low = 0;
    int systemCalls = 0, userCalls = 0, lowCalls = 0;
    scheduler.schedulePerFrame([&](float) { ++systemCalls; }, &system, Scheduler::PRIORITY_SYSTEM, false);
    scheduler.schedulePerFrame([&](float) { ++userCalls; }, &user, 10, false);
    scheduler.schedulePerFrame([&](float) { ++lowCalls; }, &low, -10, false);
    scheduler.unscheduleAllWithMinPriority(0);
    scheduler.update(0.1f);
    EXPECT_EQ(userCalls, 0);
    EXPECT_EQ(lowCalls, 1);
    scheduler.unscheduleAll();
    scheduler.update(0.1f);
    EXPECT_EQ(lowCalls, 1);
    EXPECT_EQ(systemCalls, 2);
    EXPECT_TRUE(scheduler.isUpdateScheduled(&system));
}

TEST(Scheduler, FunctionsHandedOverFromAnotherThreadRunAtTheNextUpdate) {
    Scheduler scheduler;
    int calls = 0;
    std::thread worker([&] { scheduler.performFunctionInCocosThread([&] { ++calls; }); });
    worker.join();
    EXPECT_EQ(calls, 0);
    scheduler.update(0.0f);
    EXPECT_EQ(calls, 1);
    scheduler.update(0.0f);
    EXPECT_EQ(calls, 1);
}

// A loop with nothing to do sleeps until another thread hands a function
// over (or the time passes), and does not sleep while one waits.
TEST(Scheduler, WaitingForAHandedOverFunctionEndsWhenOneArrives) {
    using Clock = std::chrono::steady_clock;
    Scheduler scheduler;
    auto start = Clock::now();
    scheduler.waitForHandedOverFunction(std::chrono::milliseconds(50));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(50));
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        scheduler.performFunctionInCocosThread([] {});
    });
    start = Clock::now();
    scheduler.waitForHandedOverFunction(std::chrono::seconds(30));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    worker.join();
    start = Clock::now();
    scheduler.waitForHandedOverFunction(std::chrono::seconds(30));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "a function waits already";
}

} // namespace
