// Touches played into the view's input, as widgets take them: what claims
// a touch, clicks and cancellations, swallowing, propagation to the parent
// and check boxes.
#include "InputOnlyView.h"

#include "2d/Node.h"
#include "app/Director.h"
#include "app/ViewInput.h"
#include "base/AutoreleasePool.h"
#include "events/EventDispatcher.h"
#include "ui/CheckBox.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace cocos2d;
using ui::TouchEventType;
using ui::Widget;

namespace {

// A widget that notes the touches its children propagate to it.
class InterceptingWidget : public Widget {
public:
    static InterceptingWidget* create() {
        auto* widget = new InterceptingWidget();
        widget->autorelease();
        return widget;
    }
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override {
        intercepted.push_back(static_cast<int>(event));
        Widget::interceptTouchEvent(event, sender, touch);
    }
    std::vector<int> intercepted;
};

// A listener of the older style: an engine object and its member function.
class TargetRecorder : public Ref {
public:
    void heard(Ref*, int event) { events.push_back(event); }
    std::vector<int> events;
};

// Widgets on a running stage; without a view in the director, a touch's
// view point is its point in the scene.
class WidgetTouches : public ::testing::Test {
protected:
    void SetUp() override {
        view = new InputOnlyView();
        stage = Node::create();
        stage->retain();
        stage->onEnter();
    }
    void TearDown() override {
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        stage->onExit();
        stage->cleanup();
        stage->release();
        view->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void touch(void (ViewInput::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        const int id = 1;
        (view->getInput().*phase)(1, &id, &x, &y);
    }
    void tap(float x, float y) {
        touch(&ViewInput::touchesBegan, x, y);
        touch(&ViewInput::touchesEnded, x, y);
    }

    // A touch-enabled 20 x 20 widget centred on the point, heard under its name.
    template <class W = Widget>
    W* widgetAt(Node* parent, float x, float y, const std::string& name) {
        W* widget = W::create();
        widget->setContentSize(Size(20, 20));
        widget->setPosition(Vec2(x, y));
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this, name](Ref*, TouchEventType event) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(event)));
        });
        widget->addClickEventListener([this, name](Ref*) { heard.push_back(name + " click"); });
        parent->addChild(widget);
        return widget;
    }

    std::string take() {
        std::string all;
        for (const std::string& each : heard) all += (all.empty() ? "" : ", ") + each;
        heard.clear();
        return all;
    }

    InputOnlyView* view = nullptr;
    Node* stage = nullptr;
    std::vector<std::string> heard;
};

TEST_F(WidgetTouches, AReleaseOnTheWidgetClicksOnceAndOneAwayCancels) {
    Widget* widget = widgetAt(stage, 50, 50, "w");
    tap(50, 50);
    EXPECT_EQ(take(), "w 0, w 2, w click");

    touch(&ViewInput::touchesBegan, 45, 55);
    EXPECT_TRUE(widget->isHighlighted());
    touch(&ViewInput::touchesMoved, 100, 100);
    EXPECT_FALSE(widget->isHighlighted()) << "pressed only while the touch stays on it";
    touch(&ViewInput::touchesEnded, 100, 100);
    EXPECT_EQ(take(), "w 0, w 1, w 3");

    touch(&ViewInput::touchesBegan, 50, 50);
    touch(&ViewInput::touchesEnded, 90, 90);
    EXPECT_EQ(take(), "w 0, w 3") << "a release away without a move cancels too";

    touch(&ViewInput::touchesBegan, 50, 50);
    touch(&ViewInput::touchesCancelled, 50, 50);
    EXPECT_EQ(take(), "w 0, w 3");
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(50, 50));
}

// Two touches that begin in one event, on a widget whose listener removes
// it at the first: the widget goes then, and the second touch is not its.
TEST_F(WidgetTouches, AWidgetRemovedAtTheFirstOfTwoTouchesHearsNotTheSecond) {
    Widget* widget = widgetAt(stage, 50, 50, "w");
    widget->addTouchEventListener([this](Ref* sender, TouchEventType) {
        heard.push_back("removed");
        static_cast<Widget*>(sender)->removeFromParent();
    });
    PoolManager::getInstance()->getCurrentPool()->clear(); // the stage alone holds it
    const int ids[] = {1, 2};
    const float xs[] = {50, 51};
    const float ys[] = {50, 51};
    view->getInput().touchesBegan(2, ids, xs, ys);
    EXPECT_EQ(take(), "removed");
    EXPECT_EQ(stage->getChildrenCount(), 0);
}

TEST_F(WidgetTouches, TheFrontWidgetSwallowsUnlessToldNotTo) {
    widgetAt(stage, 50, 50, "back");
    Widget* front = widgetAt(stage, 55, 55, "front");
    tap(52, 52);
    EXPECT_EQ(take(), "front 0, front 2, front click");
    front->setSwallowTouches(false);
    tap(52, 52);
    EXPECT_EQ(take(), "front 0, back 0, front 2, front click, back 2, back click");
}

TEST_F(WidgetTouches, HiddenDisabledAndClippedAwayWidgetsGetNothing) {
    struct Case {
        const char* name;
        void (*arrange)(Widget* widget, Node* parent, ui::Layout* layout);
    };
    const Case cases[] = {
        {"disabled", [](Widget* w, Node*, ui::Layout*) { w->setEnabled(false); }},
        {"invisible", [](Widget* w, Node*, ui::Layout*) { w->setVisible(false); }},
        {"in an invisible node", [](Widget*, Node* parent, ui::Layout*) { parent->setVisible(false); }},
        {"in a disabled widget", [](Widget*, Node*, ui::Layout* layout) { layout->setEnabled(false); }},
        {"outside a clipping layout", [](Widget*, Node*, ui::Layout* layout) { layout->setClippingEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 40 x 40 layout at the origin, a plain node in it, the widget
        // in the node across the layout's right edge.
        ui::Layout* layout = ui::Layout::create();
        layout->setContentSize(Size(40, 40));
        stage->addChild(layout);
        Node* parent = Node::create();
        layout->addChild(parent);
        Widget* widget = widgetAt(parent, 45, 20, "w");
        tap(38, 20);
        EXPECT_EQ(take(), "w 0, w 2, w click") << "inside the layout";
        c.arrange(widget, parent, layout);
        tap(50, 20);
        EXPECT_EQ(take(), "");
        stage->removeAllChildren();
    }
}

// What a list view or a page view does not draw hears nothing, as it is
// scrolled, turned, given items and clipping between the taps. The list
// (clipping off) of 100 x 100 at the origin draws items 0 and 1 of its
// 100 x 50 items; item 2's box lies below it, undrawn.
TEST_F(WidgetTouches, WhatAListOrAPageViewDoesNotDrawHearsNothing) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(100, 100));
    list->setClippingEnabled(false);
    stage->addChild(list);
    const auto item = [this](const std::string& name) {
        ui::Layout* made = widgetAt<ui::Layout>(stage, 0, 0, name);
        made->removeFromParentAndCleanup(false);
        made->setContentSize(Size(100, 50));
        return made;
    };
    for (int i = 0; i < 4; ++i) list->pushBackCustomItem(item("i" + std::to_string(i)));
    list->refreshView();
    tap(50, 75);
    tap(50, -25);
    EXPECT_EQ(take(), "i0 0, i0 2, i0 click") << "item 2 is not drawn";
    list->jumpToBottom();
    tap(50, 75);
    list->jumpToTop();
    tap(50, 75);
    EXPECT_EQ(take(), "i2 0, i2 2, i2 click, i0 0, i0 2, i0 click");
    list->pushBackCustomItem(item("new"));
    tap(50, 25);
    list->jumpToBottom();
    tap(50, 25);
    EXPECT_EQ(take(), "i1 0, i1 2, i1 click, new 0, new 2, new click") << "an item put in out of view";

    // A page view of 100 x 100 at (200, 0) showing page 0; page 1 holds a
    // widget placed back into page 0's area, drawn only without clipping.
    ui::PageView* pages = ui::PageView::create();
    pages->setContentSize(Size(100, 100));
    pages->setPosition(Vec2(200, 0));
    pages->setTouchEnabled(false);
    stage->addChild(pages);
    for (int i = 0; i < 2; ++i) pages->addPage(ui::Layout::create());
    widgetAt(pages->getPage(1), -50, 50, "far");
    tap(250, 50);
    pages->setClippingEnabled(false);
    tap(250, 50);
    pages->setClippingEnabled(true);
    tap(250, 50);
    EXPECT_EQ(take(), "far 0, far 2, far click");
}

// Items put in and taken out and the list scrolled at random between taps
// above, in and below a list (clipping off): the item whose box holds the
// point hears it exactly when its box meets the view's, where it is drawn.
TEST_F(WidgetTouches, ATapOnAListAfterRandomChangesReachesTheItemDrawnThere) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(100, 100));
    list->setClippingEnabled(false);
    stage->addChild(list);
    int made = 0;
    const auto put = [&](ssize_t index) {
        ui::Layout* item = widgetAt<ui::Layout>(stage, 0, 0, "n" + std::to_string(made));
        item->setTag(made++);
        item->removeFromParentAndCleanup(false);
        item->setContentSize(Size(100, 50));
        list->insertCustomItem(item, index);
    };
    for (int i = 0; i < 20; ++i) put(i);
    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        const auto count = static_cast<ssize_t>(list->getItems().size());
        switch (random() % 4) {
        case 0: put(static_cast<ssize_t>(random() % (count + 1))); break;
        case 1: if (count > 1) list->removeItem(static_cast<ssize_t>(random() % count)); break;
        case 2: list->jumpToPercentVertical(static_cast<float>(random() % 101)); break;
        default: break;
        }
        const Vec2 point(50, static_cast<float>(random() % 4000) / 10.0f - 149.95f);
        std::string expected;
        for (ui::Widget* item : list->getItems()) {
            const float bottom = item->convertToWorldSpace(Vec2::ZERO).y;
            if (point.y < bottom || point.y > bottom + 50 || bottom >= 100 || bottom + 50 <= 0) continue;
            const std::string name = "n" + std::to_string(item->getTag());
            expected = name + " 0, " + name + " 2, " + name + " click";
        }
        tap(point.x, point.y);
        ASSERT_EQ(take(), expected) << "step " << step << " at y " << point.y;
    }
}

TEST_F(WidgetTouches, WithPropagationTheParentWidgetGetsTheTouchToo) {
    auto* parent = InterceptingWidget::create();
    parent->setContentSize(Size(100, 100));
    parent->setAnchorPoint(Vec2::ZERO);
    stage->addChild(parent);
    Widget* child = widgetAt(parent, 50, 50, "child");
    touch(&ViewInput::touchesBegan, 50, 50);
    touch(&ViewInput::touchesMoved, 52, 52);
    touch(&ViewInput::touchesEnded, 52, 52);
    EXPECT_EQ(parent->intercepted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(take(), "child 0, child 1, child 2, child click");

    parent->intercepted.clear();
    child->setPropagateTouchEvents(false);
    tap(50, 50);
    EXPECT_TRUE(parent->intercepted.empty());
}

TEST_F(WidgetTouches, ACheckBoxTogglesOnEachClickAndTellsBothListenerStyles) {
    auto* box = widgetAt<ui::CheckBox>(stage, 50, 50, "box");
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(Size(20, 20));
    std::vector<int> functionStyle;
    box->addEventListener([&](Ref* sender, ui::CheckBoxEventType event) {
        EXPECT_EQ(sender, box);
        functionStyle.push_back(static_cast<int>(event));
    });
    auto* target = new TargetRecorder();
    box->addEventListenerCheckBox(target, static_cast<ui::SEL_WidgetEvent>(&TargetRecorder::heard));
    target->release();
    tap(50, 50);
    EXPECT_TRUE(box->isSelected());
    tap(50, 50);
    EXPECT_FALSE(box->isSelected());
    touch(&ViewInput::touchesBegan, 50, 50);
    touch(&ViewInput::touchesEnded, 120, 50);
    EXPECT_FALSE(box->isSelected()) << "a release away does not toggle";
    EXPECT_EQ(functionStyle, (std::vector<int>{0, 1}));
    EXPECT_EQ(target->events, (std::vector<int>{0, 1})) << "the box holds its listening target";
}

} // namespace
