// The controls and the scroll view of the engine under touches played into
// a view: the slider's value from the finger within its allowed range, the
// stepper's steps, wrap and auto-repeat, the switch's tap and drag, the
// dial's turn, the colour picker's HSV, a scroll view's drag that bounces
// back into its limits, and scroll and table views let go of during an
// animated scroll.
#include "InputOnlyView.h"

#include "2d/Node.h"
#include "2d/NodeLink.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "app/Director.h"
#include "app/ViewInput.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "extension/ControlColourPicker.h"
#include "extension/ControlHuePicker.h"
#include "extension/ControlPotentiometer.h"
#include "extension/ControlSlider.h"
#include "extension/ControlStepper.h"
#include "extension/ControlSwitch.h"
#include "extension/ControlUtils.h"
#include "extension/ScrollView.h"
#include "extension/TableView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The sprite has no image, only a size. The touch points in the tests are worked out from these
// sizes, so a changed size moves the expected values too.
Sprite* sizedSprite(float width, float height) {
    Sprite* sprite = Sprite::create();
    sprite->setContentSize(Size(width, height));
    return sprite;
}

// Notes the events a control sends.
class EventRecorder : public Ref {
public:
    // Events are kept as plain integers, in the order they come.
    void heard(Ref*, Control::EventType event) { events.push_back(static_cast<int>(event)); }
    void watch(Control* control, int events) {
        // The cast to the handler type of the base is sound only because `this`, passed along as
        // the target, really is an EventRecorder. `events` is a mask, so one call can watch
        // several events.
        control->addTargetWithActionForControlEvents(this, static_cast<Control::Handler>(&EventRecorder::heard),
                                                     static_cast<Control::EventType>(events));
    }
    std::vector<int> events;
};

// The stage belongs to no scene, so the fixture enters and leaves it by hand. The dispatcher, the
// scheduler and the pool are shared by the whole process, which is why TearDown has to empty what
// a test put there.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = new InputOnlyView();
        stage = Node::create();
        // A created node is held only by the autorelease pool, and a test may clear that pool
        // while it still needs the stage.
        stage->retain();
        // A child added to a node that has entered is entered at once, so a control runs as soon
        // as place() adds it.
        stage->onEnter();
    }
    void TearDown() override {
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        stage->onExit();
        // The cleanup stops the actions and timers of the stage and its children; otherwise they
        // would stay with the shared scheduler into the next test.
        stage->cleanup();
        stage->release();
        view->release();
        // The pool is cleared last, dropping the references it still holds to what the test
        // created. The recorder, a member of the fixture, is still alive then.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // `phase` picks which ViewInput method gets the touch. The arrays have a length of one, so the
    // addresses of single values serve, and the constant id makes down, move and up one finger.
    void touch(void (ViewInput::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        const int id = 1;
        (view->getInput().*phase)(1, &id, &x, &y);
    }
    void down(float x, float y) { touch(&ViewInput::touchesBegan, x, y); }
    void move(float x, float y) { touch(&ViewInput::touchesMoved, x, y); }
    void up(float x, float y) { touch(&ViewInput::touchesEnded, x, y); }
    // Time passes only through this call, so a test decides exactly how much of it a timer or an
    // action sees. It is static so that lambdas without a capture can call it.
    static void advance(float seconds) { Director::getInstance()->getScheduler()->update(seconds); }

    // The type of the control is kept in the result, so a test can create, place and use it
    // without a cast.
    template <class T>
    T* place(T* control, float x, float y) {
        control->setPosition(Vec2(x, y));
        stage->addChild(control);
        return control;
    }

    InputOnlyView* view = nullptr;
    Node* stage = nullptr;
    EventRecorder recorder;
};

TEST_F(ControlsTest, SliderTakesItsValueFromTheFingerWithinTheAllowedRange) {
    // The track is 200 wide and centred on 100, so it runs from x 0 to 200. With a maximum of 10,
    // a finger at 150 gives 150 / 200 * 10 = 7.5.
    auto* slider = place(ControlSlider::create(sizedSprite(200, 20), sizedSprite(200, 20), sizedSprite(20, 20)), 100, 100);
    recorder.watch(slider, static_cast<int>(Control::EventType::VALUE_CHANGED));
    slider->setMaximumValue(10);
    down(150, 100);
    EXPECT_FLOAT_EQ(slider->getValue(), 7.5f);
    slider->setMaximumAllowedValue(5);
    // The finger alone would give 9.5; the allowed maximum holds the value at 5.
    move(190, 100);
    EXPECT_FLOAT_EQ(slider->getValue(), 5.0f);
    // The release carries a position of its own and that counts too: 20 / 200 * 10 = 1.
    up(20, 100);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    EXPECT_GE(recorder.events.size(), 3u);
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
}

TEST_F(ControlsTest, StepperStepsWrapsAndRepeatsWhileHeld) {
    // Two parts of 40 side by side, centred on 100, cover x 60 to 140: 65 falls in the left one
    // and 135 in the right one.
    auto* stepper = place(ControlStepper::create(sizedSprite(40, 20), sizedSprite(40, 20)), 100, 100);
    stepper->setValue(5);
    down(65, 100); // the minus part
    up(65, 100);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 4);
    stepper->setValue(0);
    down(65, 100);
    up(65, 100);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 0);
    // The same press at 0 did nothing before; with wrapping on it goes round to the maximum, 100.
    stepper->setWraps(true);
    down(65, 100);
    up(65, 100);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 100);
    stepper->setWraps(false);
    stepper->setValue(0);
    down(135, 100); // the plus part, held
    EXPECT_DOUBLE_EQ(stepper->getValue(), 1);
    // Half a second passes with the finger down. The check asks for at least three steps beyond
    // the first, which leaves the exact pace of the repeat open.
    for (int tick = 0; tick < 5; ++tick) advance(0.1f);
    up(135, 100);
    const double held = stepper->getValue();
    EXPECT_GE(held, 4);
    // The same half second again, after the release, must change nothing: the repeat has to end
    // with the touch.
    for (int tick = 0; tick < 5; ++tick) advance(0.1f);
    EXPECT_DOUBLE_EQ(stepper->getValue(), held);
}

TEST_F(ControlsTest, SwitchTogglesOnATapAndFollowsADrag) {
    auto* toggle = place(ControlSwitch::create(sizedSprite(60, 30), sizedSprite(60, 30), sizedSprite(60, 30),
                                               sizedSprite(30, 30)),
                         100, 100);
    recorder.watch(toggle, static_cast<int>(Control::EventType::VALUE_CHANGED));
    ASSERT_TRUE(toggle->isOn());
    down(100, 100);
    up(100, 100);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->hasMoved());
    // The switch is off now, and the finger goes from 80 to 125, right of the centre, which turns
    // it on. The tap and the drag make one event each, hence two in all.
    down(80, 100);
    move(100, 100);
    move(125, 100);
    up(125, 100);
    EXPECT_TRUE(toggle->hasMoved());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ControlsTest, DialTurnsWithTheFingerRoundItsCentre) {
    Sprite* progress = sizedSprite(100, 100);
    auto* dial = ControlPotentiometer::create("", "", "");
    EXPECT_EQ(dial, nullptr);
    // The autorelease balances the `new`; from place() on, the stage holds the dial as well.
    dial = new ControlPotentiometer();
    dial->autorelease();
    ASSERT_TRUE(dial->initWithTrackSprite_ProgressTimer_ThumbSprite(sizedSprite(100, 100), ProgressTimer::create(progress),
                                                                    sizedSprite(10, 10)));
    place(dial, 100, 100);
    // The turn from east to north is 90 degrees counter-clockwise, which lowers the value by a
    // quarter of the full turn: 0.5 - 90 / 360 = 0.25. The angle checked last has the same sign:
    // counter-clockwise is negative.
    dial->setValue(0.5f);
    down(140, 100); // east of the centre
    move(100, 140); // a quarter turn to the north
    up(100, 140);
    EXPECT_NEAR(dial->getValue(), 0.25f, 1e-4);
    EXPECT_NEAR(dial->getProgressTimer()->getPercentage(), 25.0f, 1e-3);
    EXPECT_NEAR(dial->angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(Vec2(0, 0), Vec2(1, 0),
                                                                                          Vec2(0, 0), Vec2(0, 1)),
                -90.0f, 1e-3);
}

TEST_F(ControlsTest, ColourPickerFollowsItsHueAndItsSquare) {
    // Grey and black are the edge cases of the round trip: grey has no hue, and black has neither
    // hue nor saturation to divide out.
    const Color3B colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 200, 30}, {128, 128, 128}, {0, 0, 0}};
    for (const Color3B& colour : colours) {
        const Color3B back = ControlUtils::color3BFromRGBA(
            ControlUtils::RGBfromHSV(ControlUtils::HSVfromRGB(ControlUtils::rgbaFromColor3B(colour))));
        EXPECT_EQ(back, colour) << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
    }
    auto* picker = ControlColourPicker::create();
    recorder.watch(picker, static_cast<int>(Control::EventType::VALUE_CHANGED));
    picker->setColor(Color3B(0, 0, 255));
    EXPECT_FLOAT_EQ(picker->getHuePicker()->getHue(), 240.0f);
    // Starting from pure red leaves the hue as the only thing to change: a third of the circle is
    // 120 degrees, pure green.
    picker->setColor(Color3B(255, 0, 0));
    picker->getHuePicker()->setHuePercentage(1.0f / 3);
    // The hue picker's event is sent by hand, and the picker takes over the new hue in answer to
    // it. The single recorded event shows that the setColor calls sent none.
    picker->getHuePicker()->sendActionsForControlEvents(Control::EventType::VALUE_CHANGED);
    EXPECT_EQ(picker->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(ControlsTest, ScrollViewBouncesBackAfterADragPastItsLimits) {
    auto* scroller = ScrollView::create(Size(100, 100));
    // Content of 300 in a view of 100 lets each offset run from 100 - 300 = -200 up to 0.
    scroller->setContentSize(Size(300, 300));
    place(scroller, 0, 0);
    scroller->setContentOffset(Vec2(-100, -100));
    down(50, 50);
    // This move starts the drag without shifting the container, so only the 140 points of the next
    // one count: -100 + 140 = 40.
    move(50, 60);
    move(50, 200); // pulls the container 140 points up, past its top limit
    EXPECT_TRUE(scroller->isDragging());
    EXPECT_FLOAT_EQ(scroller->getContentOffset().y, 40);
    up(50, 200);
    // One second of frames, for the bounce to bring the offset back from 40 to its limit of 0.
    for (int frame = 0; frame < 60; ++frame) advance(1.0f / 60);
    EXPECT_FLOAT_EQ(scroller->getContentOffset().y, 0);
    EXPECT_FLOAT_EQ(scroller->getContentOffset().x, -100);
    scroller->setDirection(ScrollView::Direction::HORIZONTAL);
    down(50, 50);
    move(30, 50);
    // The finger also rises by 30 here, but a horizontal view must follow only the way to the
    // left.
    move(10, 80);
    up(10, 80);
    EXPECT_FLOAT_EQ(scroller->getContentOffset().y, 0);
    EXPECT_LT(scroller->getContentOffset().x, -100);
}

// Rows of plain cells, for a table view that has something to scroll.
class PlainRows : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return Size(100, 20); }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        // A cell that the table no longer shows is used again; a new one is made only when there
        // is none.
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
    // 30 rows of 20 make 600 points, far more than the 100 that the view shows.
    ssize_t numberOfCellsInTableView(TableView*) override { return 30; }
};

// A view let go of in the middle of an animated scroll, in every way that
// runs no cleanup on it, goes with its container: the scroll's end holds
// neither (the action manager holds the container while its scroll runs).
TEST_F(ControlsTest, AViewLetGoOfWhileItScrollsGoesWithItsContainer) {
    // The rows are declared outside the loops so that they outlive the table views, which are gone
    // at the end of each round.
    PlainRows rows;
    const std::vector<std::pair<const char*, ScrollView* (*)(TableViewDataSource*)>> kinds = {
        {"scroll view", [](TableViewDataSource*) { return ScrollView::create(Size(100, 100)); }},
        {"table view", [](TableViewDataSource* source) -> ScrollView* {
             // The lambda names ScrollView* as its result because a function pointer with that
             // result cannot take a lambda that returns TableView*.
             return TableView::create(source, Size(100, 100));
         }},
    };
    // In the second way the holder is itself held only by the pool, so the view goes when the
    // holder does.
    const std::vector<std::pair<const char*, void (*)(Node*, ScrollView*)>> ways = {
        {"never shown", [](Node*, ScrollView*) {}},
        {"under a holder never shown", [](Node*, ScrollView* scroller) { Node::create()->addChild(scroller); }},
        {"taken off the stage without a cleanup",
         [](Node* stage, ScrollView* scroller) {
             stage->addChild(scroller);
             advance(1.0f / 60);
             // Passing false leaves the running scroll in place; a cleanup would stop it and the
             // case would no longer be tested.
             scroller->removeFromParentAndCleanup(false);
         }},
    };
    for (const auto& kind : kinds) {
        for (const auto& way : ways) {
            // Both links are read after their nodes should be gone, where a plain pointer would
            // dangle.
            NodeLink scrolled;
            NodeLink container;
            ScrollView* scroller = kind.second(&rows);
            scroller->setContentSize(Size(300, 600));
            scrolled.set(scroller);
            container.set(scroller->getContainer());
            // The scroll takes half a second and at most one frame runs before the view is let go
            // of, so its end is never reached.
            scroller->setContentOffsetInDuration(Vec2(-100, -200), 0.5f);
            way.second(stage, scroller);
            // Clearing the pool drops the reference each view was created with. The stage survives
            // it because SetUp retained it, so the next round can use it again.
            PoolManager::getInstance()->getCurrentPool()->clear();
            EXPECT_EQ(scrolled.get(), nullptr) << kind.first << ", " << way.first;
            EXPECT_EQ(container.get(), nullptr) << kind.first << ", " << way.first;
        }
    }
}

} // namespace
