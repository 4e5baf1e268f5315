// Window input entering the engine: view points into scene points, fingers
// kept by id, one-by-one listeners claiming and swallowing before the
// all-at-once listeners, mouse and keys.
#include "app/Director.h"
#include "app/GLView.h"
#include "events/EventDispatcher.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/InputFeed.h"
#include "events/Touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cocos2d;

// A view without a window: it overrides the window calls with empty or fixed answers, so a test
// can use the size and resolution arithmetic of GLView with no graphics context.
class TestView : public GLView {
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    bool windowShouldClose() override { return false; }
    void pollEvents() override {}
};

// Each test registers listeners that append to `heard`, feeds input by hand, then compares the
// whole log, so a missing, extra or misplaced call fails the test.
class Input : public ::testing::Test {
protected:
    // The dispatcher, feed and Director are shared by all tests and outlive the fixture. The
    // listeners capture the fixture through `[&]`, so they must be gone before `heard` is
    // destroyed.
    void TearDown() override {
        dispatcher()->removeAllEventListeners();
        InputFeed::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // Sends one finger through the given phase handler. The parameters' own addresses serve as
    // arrays of length one, valid only until the call returns.
    static void touch(void (InputFeed::*phase)(int, const intptr_t[], const float[], const float[]), intptr_t id,
                      float x, float y) {
        (InputFeed::getInstance()->*phase)(1, &id, &x, &y);
    }

    std::vector<std::string> heard;
};

TEST_F(Input, ViewPointsBecomeScenePoints) {
    auto* view = new TestView();
    view->setFrameSize(200, 100);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL); // scale 1, 50 px borders left and right
    Director::getInstance()->setOpenGLView(view);
    // x loses the left border, 60 - 50 = 10; y is flipped, since view points count down from the
    // top and scene points up from the bottom, 100 - 30 = 70.
    const Vec2 point = InputFeed::getInstance()->viewToScene(60, 30);
    EXPECT_FLOAT_EQ(point.x, 10);
    EXPECT_FLOAT_EQ(point.y, 70);
    // The view is detached before the test gives up the reference it got from `new`.
    Director::getInstance()->setOpenGLView(nullptr);
    view->release();
    EXPECT_FLOAT_EQ(InputFeed::getInstance()->viewToScene(60, 30).y, 30); // no view: as given
}

TEST_F(Input, ClaimedTouchesFollowTheirListenerAndSwallowedOnesGoNoFurther) {
    auto* claimer = EventListenerTouchOneByOne::create();
    claimer->setSwallowTouches(true);
    claimer->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back("began " + std::to_string(t->getID()));
        // Only finger 1 is claimed. Finger 2 is refused, so it isn't swallowed and goes on to the
        // all-at-once listener.
        return t->getID() == 1;
    };
    claimer->onTouchMoved = [&](Touch* t, Event*) { heard.push_back("moved " + std::to_string(t->getID())); };
    claimer->onTouchEnded = [&](Touch* t, Event*) { heard.push_back("ended " + std::to_string(t->getID())); };
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        heard.push_back("all began " + std::to_string(touches.size()));
    };
    all->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        heard.push_back("all moved " + std::to_string(touches.size()));
    };
    dispatcher()->addEventListenerWithFixedPriority(all, -10); // all-at-once still come after one-by-one
    dispatcher()->addEventListenerWithFixedPriority(claimer, 1);
    const intptr_t ids[] = {1, 2};
    const float xs[] = {5, 6};
    const float ys[] = {7, 8};
    // Both fingers are offered to the claimer first; then the all-at-once listener gets the one
    // left over, finger 2.
    InputFeed::getInstance()->handleTouchesBegin(2, ids, xs, ys);
    InputFeed::getInstance()->handleTouchesMove(2, ids, xs, ys);
    touch(&InputFeed::handleTouchesEnd, 1, 5, 7);
    touch(&InputFeed::handleTouchesMove, 1, 5, 7); // ended: no such finger any more
    // The number after "all" is how many touches came, not an id: "all moved 1" is finger 2 alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1", "began 2", "all began 1", "moved 1", "all moved 1",
                                                "ended 1"}));
}

TEST_F(Input, MouseAndKeys) {
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* e) {
        // The cast to int makes the text "10"; `std::to_string` of a float would add decimals.
        heard.push_back("down " + std::to_string(e->getMouseButton()) + " " + std::to_string(int(e->getCursorX())));
    };
    mouse->onMouseMove = [&](EventMouse* e) {
        heard.push_back("move delta " + std::to_string(int(e->getDelta().x)) + " start " +
                        std::to_string(int(e->getStartLocation().x)));
    };
    mouse->onMouseScroll = [&](EventMouse* e) { heard.push_back("scroll " + std::to_string(int(e->getScrollY()))); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        heard.push_back("key " + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithFixedPriority(mouse, 1);
    dispatcher()->addEventListenerWithFixedPriority(keys, 1);
    InputFeed::getInstance()->handleMouseDown(10, 20, 0);
    // The start stays at the press, x = 10, and the delta is 14 - 10 = 4.
    InputFeed::getInstance()->handleMouseMove(14, 20);
    InputFeed::getInstance()->handleMouseScroll(14, 20, 0, -2);
    InputFeed::getInstance()->handleKey(124, true);
    // No release handler is set, so this must add nothing to `heard`; a second "key 124" would
    // mean a release was reported as a press.
    InputFeed::getInstance()->handleKey(124, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0 10", "move delta 4 start 10", "scroll -2", "key 124"}));
}

} // namespace
