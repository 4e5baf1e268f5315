/*
 * Checks that a touch event retains the touches it is given, so they outlive their maker's
 * release, and that an empty list replaces them.
 */
#include "events/EventTouch.h"

#include <gtest/gtest.h>

namespace {

TEST(EventTouch, HoldsTheTouchesItIsGiven) {
    auto* touch = new cocos2d::Touch();
    touch->setTouchInfo(42, 1, 2);
    auto* event = new cocos2d::EventTouch();
    event->setTouches({touch});
    EXPECT_EQ(touch->getReferenceCount(), 2u);
    touch->release();
    EXPECT_EQ(event->getTouches().at(0)->getID(), 42);
    event->setTouches({});
    EXPECT_TRUE(event->getTouches().empty());
    event->release();
}

} // namespace
