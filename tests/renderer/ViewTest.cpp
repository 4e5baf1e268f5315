#include "RenderFixture.h"

#include "2d/Scene.h"
#include "app/ViewInput.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"

#include <GLFW/glfw3.h>
#include <cmath>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class ViewTest : public RenderFixture {};

struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    // The design area (100 x 100 asked for) in the 200 x 100 frame.
    Rect viewport;
    Size design;
};

TEST_F(ViewTest, EachResolutionPolicyMapsTheDesignAreaIntoTheFrame) {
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
        scene->addChild(ColourQuad::create(Rect(0, 0, c.design.width / 2, c.design.height), Color4B(255, 0, 0, 255)));
        drawFrame();
        const int leftInside = static_cast<int>(c.viewport.origin.x + 2);
        const int rightInside = static_cast<int>(c.viewport.origin.x + c.viewport.size.width - 2);
        EXPECT_PIXEL(pixel(leftInside, 50), 255, 0, 0, 255, 0) << c.name;
        EXPECT_PIXEL(pixel(std::min(rightInside, 199), 50), 0, 0, 255, 255, 0) << c.name;
        if (c.viewport.origin.x > 0) {
            EXPECT_PIXEL(pixel(10, 50), 0, 0, 255, 255, 0) << c.name << ": the letterbox is in the clear colour";
        }
    }
}

TEST_F(ViewTest, FrameSizesResizeTheFramebufferAndRefuseNonsense) {
    view->setFrameSize(128, 32);
    drawFrame();
    EXPECT_EQ(view->getFrameSize().width, 128);
    view->setFrameSize(0, 10);
    view->setFrameSize(-5, 10);
    view->setFrameSize(1e9f, 10);
    EXPECT_EQ(view->getFrameSize().width, 128);
    view->setDesignResolutionSize(0, 10, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getDesignResolutionSize().width, 64);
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
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,90", "moved 100,50", "ended 100,10"}));
    director->getEventDispatcher()->removeAllEventListeners();

    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_A), 124);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_ESCAPE), 6);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_ENTER), 35);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_F12), 58);
    EXPECT_EQ(ViewInput::keyCodeOf(GLFW_KEY_WORLD_1), 0);
}

} // namespace
