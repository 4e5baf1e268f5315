// The engine services' per-frame calls stay on the director's scheduler when
// a script hands it another, and through a script's "unschedule all": they
// run there, never on the one left behind.
#include "app/Director.h"
#include "app/ServiceUpdates.h"
#include "base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using cocos2d::Director;
using cocos2d::Scheduler;
using cocos2d::ServiceUpdates;

// Swaps the director's scheduler for a new one and keeps the old one alive,
// so that a test can go on driving it as a script may.
class SwappedScheduler {
public:
    SwappedScheduler() : old_(Director::getInstance()->getScheduler()) {
        old_->retain();
        auto* replacement = new Scheduler();
        Director::getInstance()->setScheduler(replacement);
        replacement->release();
    }
    ~SwappedScheduler() { old_->release(); }
    Scheduler* old() const { return old_; }
    static Scheduler* current() { return Director::getInstance()->getScheduler(); }

private:
    Scheduler* old_;
};

class ServiceUpdatesTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int& target : targets) ServiceUpdates::unschedule(&target);
        Director::destroyInstance();
    }

    // A call that notes its name and the scheduler it ran on.
    Scheduler::Callback noting(const std::string& name) {
        return [this, name](float) {
            ran.push_back(name + (Director::getInstance()->getScheduler() == runningOn ? "" : " (left)"));
        };
    }

    // One frame on each scheduler, the old one first.
    void driveBoth(const SwappedScheduler& swap) {
        runningOn = swap.old();
        swap.old()->update(0.1f);
        runningOn = SwappedScheduler::current();
        runningOn->update(0.1f);
    }

    int targets[4] = {};
    std::vector<std::string> ran;
    Scheduler* runningOn = nullptr;
};

TEST_F(ServiceUpdatesTest, CallsMoveToTheNewSchedulerInTheirOrderWithTheirPriorityAndPause) {
    ServiceUpdates::schedule(&targets[0], noting("first"), 0);
    ServiceUpdates::schedule(&targets[1], noting("second"), 0);
    ServiceUpdates::schedule(&targets[2], noting("system"), Scheduler::PRIORITY_SYSTEM);
    ServiceUpdates::schedule(&targets[3], noting("paused"), 0);
    Director::getInstance()->getScheduler()->pauseTarget(&targets[3]);
    SwappedScheduler swap;
    driveBoth(swap);
    driveBoth(swap);
    EXPECT_EQ(ran, (std::vector<std::string>{"system", "first", "second", "system", "first", "second"}));
    for (int& target : targets) EXPECT_FALSE(swap.old()->isUpdateScheduled(&target));
    EXPECT_TRUE(SwappedScheduler::current()->isTargetPaused(&targets[3]));
    EXPECT_TRUE(ServiceUpdates::isScheduled(&targets[3]));
}

TEST_F(ServiceUpdatesTest, ACallEndsOnTheSchedulerItMovedTo) {
    ServiceUpdates::schedule(&targets[0], noting("service"), 0);
    SwappedScheduler swap;
    ServiceUpdates::unschedule(&targets[0]);
    driveBoth(swap);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(ServiceUpdates::isScheduled(&targets[0]));
}

// A script's "unschedule all", in every form, and the director's restart
// (which unschedules all) leave the services' calls where they were, paused
// or not, while they end the script's own.
TEST_F(ServiceUpdatesTest, CallsStayThroughEveryUnscheduleAllForm) {
    const std::pair<const char*, void (*)(Scheduler&)> forms[] = {
        {"unscheduleAll", [](Scheduler& s) { s.unscheduleAll(); }},
        {"every priority", [](Scheduler& s) { s.unscheduleAllWithMinPriority(Scheduler::PRIORITY_SYSTEM); }},
        {"from priority 0", [](Scheduler& s) { s.unscheduleAllWithMinPriority(0); }},
    };
    for (const auto& [name, unscheduleAll] : forms) {
        SCOPED_TRACE(name);
        ran.clear();
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        runningOn = scheduler;
        int script = 0;
        scheduler->schedulePerFrame(noting("script"), &script, 5, false);
        ServiceUpdates::schedule(&targets[0], noting("first"), 0);
        ServiceUpdates::schedule(&targets[1], noting("system"), Scheduler::PRIORITY_SYSTEM);
        ServiceUpdates::schedule(&targets[2], noting("paused"), 0);
        ServiceUpdates::schedule(&targets[3], noting("last"), 0);
        scheduler->pauseTarget(&targets[2]);
        unscheduleAll(*scheduler);
        for (int& target : targets) EXPECT_TRUE(ServiceUpdates::isScheduled(&target));
        EXPECT_TRUE(scheduler->isTargetPaused(&targets[2]));
        scheduler->update(0.1f);
        EXPECT_EQ(ran, (std::vector<std::string>{"system", "first", "last"}));
        scheduler->unscheduleUpdate(&script);
        for (int& target : targets) ServiceUpdates::unschedule(&target);
    }
}

TEST_F(ServiceUpdatesTest, ACallSomethingElseTookOffStaysOffUntilItsServiceSchedulesItAgain) {
    ServiceUpdates::schedule(&targets[0], noting("dropped"), 0);
    Director::getInstance()->getScheduler()->unscheduleUpdate(&targets[0]);
    EXPECT_FALSE(ServiceUpdates::isScheduled(&targets[0]));
    SwappedScheduler swap;
    driveBoth(swap);
    EXPECT_TRUE(ran.empty());
    ServiceUpdates::schedule(&targets[0], noting("again"), 0);
    ServiceUpdates::schedule(&targets[0], noting("kept as it is"), 0);
    driveBoth(swap);
    EXPECT_EQ(ran, (std::vector<std::string>{"again"}));
}

} // namespace
