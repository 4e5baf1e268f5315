/*
 * Checks how the view maps between design coordinates and frame pixels, both outward to what is
 * drawn and inward from mouse, touch and key input to the events that listeners receive. The
 * drawing tests draw a frame and compare pixels read back from it. The input tests call ViewInput
 * directly, and the events pass through the director's EventDispatcher to listeners that note what
 * they hear as short strings. Those strings are compared as one ordered list, so a test clears the
 * list before it looks at a new step. Listeners stay registered until TearDown removes them.
 */
#include "RenderFixture.h"

#include "2d/Scene.h"
#include "app/ViewInput.h"
#include "events/EventDispatcher.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"

#include <GLFW/glfw3.h>
#include <cmath>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class ViewTest : public RenderFixture {
protected:
    // The callbacks hold this, and some hold references to locals of a test body that has already
    // returned. They have to go before the base class tears down, so that no late event can reach
    // them.
    void TearDown() override {
        director->getEventDispatcher()->removeAllEventListeners();
        RenderFixture::TearDown();
    }
    // Sends a single finger through one of the touch phases. The by-value parameters serve as
    // arrays of length one, so the pointers are good only during the call.
    void touch(void (ViewInput::*phase)(int, const int[], const float[], const float[]), int id, float x, float y) {
        (view->getInput().*phase)(1, &id, &x, &y);
    }
    // Every touch the all-at-once listeners get, as "<phase> <id>".
    void listenToAllTouches() {
        // Only began and moved are noted. An ended touch leaves no entry in heard, which the
        // finger counts below rely on.
        auto* all = EventListenerTouchAllAtOnce::create();
        // Copied by value into both callbacks, because this local is gone once the method returns
        // while the listener lives on.
        auto note = [this](const char* phase, const std::vector<Touch*>& touches) {
            for (Touch* touch : touches) heard.push_back(std::string(phase) + " " + std::to_string(touch->getID()));
        };
        all->onTouchesBegan = [note](const std::vector<Touch*>& touches, Event*) { note("began", touches); };
        all->onTouchesMoved = [note](const std::vector<Touch*>& touches, Event*) { note("moved", touches); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(all, 1);
    }

    // Filled in the order the events arrive. GoogleTest makes a new fixture object for each test,
    // so it starts empty.
    std::vector<std::string> heard;
};

// One policy with the viewport it should give, in frame pixels, and the design size that results,
// which two of the policies change.
struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    // The design area (100 x 100 asked for) in the 200 x 100 frame.
    Rect viewport;
    Size design;
};

TEST_F(ViewTest, EachResolutionPolicyMapsTheDesignAreaIntoTheFrame) {
    // The frame is 2 times the asked width and 1 times the asked height. Exact fit scales each
    // axis by its own factor. No border takes the larger, 2: 100 * 2 = 200 high, centred at (100 -
    // 200) / 2 = -50. Show all takes the smaller, 1: 100 wide, centred at (200 - 100) / 2 = 50.
    // Fixed height keeps scale 1 and widens the design to 200 / 1 = 200; fixed width keeps scale 2
    // and lowers it to 100 / 2 = 50.
    const PolicyCase cases[] = {
        {"exact fit", ResolutionPolicy::EXACT_FIT, Rect(0, 0, 200, 100), Size(100, 100)},
        {"no border", ResolutionPolicy::NO_BORDER, Rect(0, -50, 200, 200), Size(100, 100)},
        {"show all", ResolutionPolicy::SHOW_ALL, Rect(50, 0, 100, 100), Size(100, 100)},
        {"fixed height", ResolutionPolicy::FIXED_HEIGHT, Rect(0, 0, 200, 100), Size(200, 100)},
        {"fixed width", ResolutionPolicy::FIXED_WIDTH, Rect(0, 0, 200, 100), Size(100, 50)},
    };
    Director::destroyInstance();
    openView(200, 100);
    director->setClearColor(Color4F(0, 0, 1, 1));
    // A flat projection without perspective, so the quad's edges land exactly where the viewport's
    // numbers put them.
    director->setProjection(Director::Projection::_2D);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (const PolicyCase& c : cases) {
        view->setDesignResolutionSize(100, 100, c.policy);
        EXPECT_EQ(view->getViewPortRect().origin.x, c.viewport.origin.x) << c.name;
        EXPECT_EQ(view->getViewPortRect().origin.y, c.viewport.origin.y) << c.name;
        EXPECT_EQ(view->getViewPortRect().size.width, c.viewport.size.width) << c.name;
        EXPECT_EQ(view->getDesignResolutionSize().width, c.design.width) << c.name;
        EXPECT_EQ(view->getDesignResolutionSize().height, c.design.height) << c.name;
        // A red square over the design area's left half.
        scene->removeAllChildren();
        // Sized from the resulting design area rather than from 100 x 100: with fixed height the
        // left half is 100 units wide, not 50.
        scene->addChild(ColourQuad::create(Rect(0, 0, c.design.width / 2, c.design.height), Color4B(255, 0, 0, 255)));
        drawFrame();
        // Both samples lie 2 pixels inside the viewport's edges: 52 and 148 for show all, 2 and
        // 198 for the others. Row 50 is the middle of the frame and is visible under each policy.
        const int leftInside = static_cast<int>(c.viewport.origin.x + 2);
        const int rightInside = static_cast<int>(c.viewport.origin.x + c.viewport.size.width - 2);
        EXPECT_PIXEL(pixel(leftInside, 50), 255, 0, 0, 255, 0) << c.name;
        // Nothing is drawn over the right half, so the clear colour has to show there.
        EXPECT_PIXEL(pixel(std::min(rightInside, 199), 50), 0, 0, 255, 255, 0) << c.name;
        // Only show all leaves a border at the left, 50 pixels wide, so x = 10 lies in it.
        // Clearing has to reach beyond the viewport for this pixel to be blue.
        if (c.viewport.origin.x > 0) {
            EXPECT_PIXEL(pixel(10, 50), 0, 0, 255, 255, 0) << c.name << ": the letterbox is in the clear colour";
        }
    }
}

TEST_F(ViewTest, FrameSizesResizeTheFramebufferAndRefuseNonsense) {
    view->setFrameSize(128, 32);
    drawFrame();
    EXPECT_EQ(view->getFrameSize().width, 128);
    // Zero, negative and absurdly large sizes are ignored, and the last good frame size stays.
    view->setFrameSize(0, 10);
    view->setFrameSize(-5, 10);
    view->setFrameSize(1e9f, 10);
    EXPECT_EQ(view->getFrameSize().width, 128);
    view->setDesignResolutionSize(0, 10, ResolutionPolicy::SHOW_ALL);
    // The design width is still the one the test started with: neither the new frame size nor the
    // refused zero width touched it.
    EXPECT_EQ(view->getDesignResolutionSize().width, 64);
}

TEST_F(ViewTest, AContextPreparedOnAnotherThreadDrawsOnThisOne) {
    // Opposite corners show that the framebuffer has the full size. Clear colour and scene are set
    // anew on each call, because destroyInstance dropped the director that held them.
    const auto expectDrawnAllOver = [this](int width, int height) {
        director->setClearColor(Color4F(0, 1, 0, 1));
        director->runWithScene(Scene::create());
        drawFrame();
        EXPECT_PIXEL(pixel(0, 0), 0, 255, 0, 255, 0) << width << "x" << height;
        EXPECT_PIXEL(pixel(width - 1, height - 1), 0, 255, 0, 255, 0) << width << "x" << height;
    };
    Director::destroyInstance();
    GLViewImpl::prepareContext(Rect(0, 0, 32, 16));
    GLViewImpl::prepareContext(Rect(0, 0, 8, 8)); // changes nothing while the first is being made
    openView(32, 16);
    expectDrawnAllOver(32, 16);

    // A view of another frame than the one prepared for resizes the framebuffer.
    Director::destroyInstance();
    GLViewImpl::prepareContext(Rect(0, 0, 16, 16), 2.0f);
    // After a 16 x 16 preparation the far corner (47, 23) is green only if the framebuffer grew to
    // the view's size.
    openView(48, 24);
    expectDrawnAllOver(48, 24);

    // A view that was not prepared for makes its context itself.
    Director::destroyInstance();
    openView(16, 16);
    expectDrawnAllOver(16, 16);
}

TEST_F(ViewTest, InputGoesThroughTheViewportAndScaleIntoScenePoints) {
    Director::destroyInstance();
    openView(400, 200);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL); // scale 2, 100 pixels of border each side
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    auto note = [&seen](const char* phase, Touch* touch) {
        seen.push_back(std::string(phase) + " " + std::to_string(std::lround(touch->getLocation().x)) + "," +
                       std::to_string(std::lround(touch->getLocation().y)));
    };
    // Returning true claims the touch; without that the moved and ended callbacks would not be
    // called for it.
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        note("began", touch);
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) { note("moved", touch); };
    listener->onTouchEnded = [&](Touch* touch, Event*) { note("ended", touch); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    ViewInput& input = view->getInput();
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, true, 120, 20); // frame pixels, origin top left
    input.mouseMoved(300, 100);
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, false, 300, 180);
    input.mouseMoved(10, 10); // no button down: no touch
    const int ids[] = {3};
    const float xs[] = {200};
    const float ys[] = {100};
    input.touchesMoved(1, ids, xs, ys); // never began: nothing
    // The border is taken off x and y is turned over, then both are divided by the scale: (120 -
    // 100) / 2 = 10 and (200 - 20) / 2 = 90. The move gives (300 - 100) / 2 = 100 and (200 - 100)
    // / 2 = 50, the release (200 - 180) / 2 = 10 for y.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,90", "moved 100,50", "ended 100,10"}));

    view->setFrameSize(200, 100);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL); // scale 1, 50 pixels of border each side
    seen.clear();
    touch(&ViewInput::touchesBegan, 4, 60, 30);
    // The same mapping with the new numbers: (60 - 50) / 1 = 10 and (100 - 30) / 1 = 70.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,70"}));

    // The results are numbers of EventKeyboard::KeyCode, not GLFW's own: A is 65 in GLFW and 124
    // here. A key without a counterpart, such as GLFW_KEY_WORLD_1, gives 0.
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_A), 124);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_ESCAPE), 6);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_ENTER), 35);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_F12), 58);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_WORLD_1), 0);
}

TEST_F(ViewTest, ClaimedTouchesFollowTheirListenerAndSwallowedOnesGoNoFurther) {
    auto* claimer = EventListenerTouchOneByOne::create();
    claimer->setSwallowTouches(true);
    claimer->onTouchBegan = [&](Touch* t, Event*) {
        heard.push_back("began " + std::to_string(t->getID()));
        // Claims finger 1 and leaves finger 2, so the same call shows a swallowed touch next to
        // one that passes through.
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
    director->getEventDispatcher()->addEventListenerWithFixedPriority(all, -10); // all-at-once still come after one-by-one
    director->getEventDispatcher()->addEventListenerWithFixedPriority(claimer, 1);
    const int ids[] = {1, 2};
    const float xs[] = {5, 6};
    const float ys[] = {7, 8};
    view->getInput().touchesBegan(2, ids, xs, ys);
    view->getInput().touchesMoved(2, ids, xs, ys);
    touch(&ViewInput::touchesEnded, 1, 5, 7);
    touch(&ViewInput::touchesMoved, 1, 5, 7); // ended: no such finger any more
    // Both fingers are offered to the claimer, but its later callbacks hear finger 1 alone. The
    // all-at-once listener gets lists of size 1, holding just finger 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1", "began 2", "all began 1", "moved 1", "all moved 1",
                                                "ended 1"}));
}

TEST_F(ViewTest, TenFingersAreFollowedAndClosingTheViewForgetsThem) {
    listenToAllTouches();
    std::vector<int> ids;
    // Twelve fingers with ids 100 to 111. The ids are far above the number of places, so an id
    // cannot serve as an index.
    for (int id = 100; id < 112; ++id) ids.push_back(id);
    const std::vector<float> xs(ids.size(), 5.0f);
    const std::vector<float> ys(ids.size(), 5.0f);
    ViewInput& input = view->getInput();
    input.touchesBegan(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    EXPECT_EQ(heard.size(), static_cast<size_t>(ViewInput::MAX_TOUCHES));
    // Places go out in the order of the array: 100 to 109 get one, 110 and 111 do not.
    EXPECT_EQ(heard.back(), "began 109");
    heard.clear();
    input.touchesMoved(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    EXPECT_EQ(heard.size(), static_cast<size_t>(ViewInput::MAX_TOUCHES)) << "the fingers past the limit never began";
    // Lifts finger 100, the first in the array, which gives up its place.
    input.touchesEnded(1, ids.data(), xs.data(), ys.data());
    heard.clear();
    touch(&ViewInput::touchesBegan, 110, 5, 5); // a place is free again
    EXPECT_EQ(heard, (std::vector<std::string>{"began 110"}));

    view->end();
    heard.clear();
    // Ten of these ids were known before the view ended, and now none of them produces a move.
    input.touchesMoved(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    // Finger 101 was still down when the view ended, yet it can begin anew.
    touch(&ViewInput::touchesBegan, 101, 5, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 101"})) << "the closed window's fingers are gone";

    auto* closer = EventListenerTouchOneByOne::create();
    closer->onTouchBegan = [this](Touch*, Event*) {
        view->end(); // the touch in hand stays alive for the listeners after this one
        return false;
    };
    // One-by-one listeners run before all-at-once ones, so the view ends while the touch is still
    // on its way to the listener that fills heard.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(closer, 0);
    heard.clear();
    touch(&ViewInput::touchesBegan, 102, 5, 5);
    touch(&ViewInput::touchesMoved, 102, 5, 5);
    // The began already under way is delivered, but the move finds no finger 102, because ending
    // the view forgot it.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 102"}));
}

TEST_F(ViewTest, MouseAndKeys) {
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* e) {
        heard.push_back("down " + std::to_string(e->getMouseButton()) + " " + std::to_string(std::lround(e->getCursorX())));
    };
    mouse->onMouseMove = [&](EventMouse* e) {
        // The delta counts from the previous position, the start location from the press: 14 - 10
        // = 4, and 10.
        heard.push_back("move delta " + std::to_string(std::lround(e->getDelta().x)) + " start " +
                        std::to_string(std::lround(e->getStartLocation().x)));
    };
    mouse->onMouseScroll = [&](EventMouse* e) { heard.push_back("scroll " + std::to_string(std::lround(e->getScrollY()))); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        heard.push_back("key " + std::to_string(static_cast<int>(code)));
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(mouse, 1);
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    ViewInput& input = view->getInput();
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, true, 10, 20);
    input.mouseMoved(14, 20);
    input.mouseScrolled(14, 20, 0, 2); // the wheel turned up
    input.windowKey(GLFW_KEY_A, true);
    input.windowKey(GLFW_KEY_A, false);
    // The scroll value has its sign turned, so 2 upwards is heard as -2. The key's release adds
    // nothing, since only onKeyPressed is set.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0 10", "move delta 4 start 10", "scroll -2", "key 124"}));
}

} // namespace
