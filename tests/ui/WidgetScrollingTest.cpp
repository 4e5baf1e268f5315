// Widgets that move under the finger, driven by touches played into the
// view and a scheduler stepped at a fixed interval: scroll views (drag,
// bounce, jumps and timed scrolls), list views (layout, selection, indexes
// out of range), page views (swipes and scrollToPage) and sliders.
#include "InputOnlyView.h"

#include "2d/Node.h"
#include "app/Director.h"
#include "app/ViewInput.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "renderer/Renderer.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float frameStep = 1.0f / 60.0f;

// A node that counts its draws.
class DrawCounter : public Node {
public:
    static DrawCounter* create() {
        auto* counter = new DrawCounter();
        counter->autorelease();
        return counter;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { ++draws; }
    int draws = 0;
};

class WidgetScrolling : public ::testing::Test {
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
    void drag(const std::vector<Vec2>& points) {
        touch(&ViewInput::touchesBegan, points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i) {
            steps(1);
            touch(&ViewInput::touchesMoved, points[i].x, points[i].y);
        }
        touch(&ViewInput::touchesEnded, points.back().x, points.back().y);
    }
    static void steps(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance()->getScheduler()->update(frameStep);
    }

    // A 100 x 100 scroll view at the origin with a 100 x 300 container.
    ui::ScrollView* scrollView() {
        ui::ScrollView* scroll = ui::ScrollView::create();
        scroll->setContentSize(Size(100, 100));
        scroll->setInnerContainerSize(Size(100, 300));
        scroll->addEventListener([this](Ref*, ui::ScrollViewEventType event) { heard.push_back(static_cast<int>(event)); });
        stage->addChild(scroll);
        return scroll;
    }

    // A widget of the given size, not touch-enabled.
    static ui::Widget* block(float width, float height) {
        ui::Widget* widget = ui::Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(width, height));
        return widget;
    }

    std::vector<int> taken() { return std::exchange(heard, {}); }

    InputOnlyView* view = nullptr;
    Node* stage = nullptr;
    std::vector<int> heard;
};

TEST_F(WidgetScrolling, AScrollViewStartsAtTheTopOfItsContainerAndJumps) {
    ui::ScrollView* scroll = scrollView();
    ui::Layout* inner = scroll->getInnerContainer();
    EXPECT_EQ(inner->getPosition(), Vec2(0, -200)) << "the container's top at the view's top";
    scroll->jumpToBottom();
    EXPECT_EQ(inner->getPosition(), Vec2(0, 0));
    EXPECT_EQ(taken(), (std::vector<int>{4, 1})) << "scrolling, then the bottom reached";
    scroll->jumpToPercentVertical(50);
    EXPECT_EQ(inner->getPosition(), Vec2(0, -100));
    scroll->jumpToLeft();
    EXPECT_EQ(inner->getPosition().x, 0.0f) << "a vertical view never moves across";
    scroll->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 100)) << "the container is at least the view's size";
}

TEST_F(WidgetScrolling, AScrollViewDrawsItsContentOnceThroughItsContainer) {
    ui::ScrollView* scroll = scrollView();
    DrawCounter* inScroll = DrawCounter::create();
    scroll->addChild(inScroll);
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(100, 100));
    ui::Widget* item = block(100, 20);
    DrawCounter* inList = DrawCounter::create();
    item->addChild(inList);
    list->pushBackCustomItem(item);
    stage->addChild(list);
    Renderer* renderer = Director::getInstance()->getRenderer();
    stage->visit(renderer, Mat4::IDENTITY, 0);
    renderer->clean();
    EXPECT_EQ(inScroll->draws, 1) << "a scroll view's children are its container's, drawn there only";
    EXPECT_EQ(inList->draws, 1);
}

TEST_F(WidgetScrolling, ATimedScrollStepsToItsEnd) {
    ui::ScrollView* scroll = scrollView();
    scroll->scrollToBottom(0.5f, true);
    steps(15);
    const float halfway = scroll->getInnerContainer()->getPosition().y;
    EXPECT_GT(halfway, -200.0f);
    EXPECT_LT(halfway, 0.0f);
    steps(20);
    EXPECT_EQ(scroll->getInnerContainer()->getPosition().y, 0.0f);
    EXPECT_EQ(taken().back(), 1) << "the bottom reached when the scroll ends";
}

TEST_F(WidgetScrolling, ADragMovesTheContainerAndBouncesBackFromBeyondItsEnd) {
    ui::ScrollView* scroll = scrollView();
    scroll->setBounceEnabled(true);
    scroll->setInertiaScrollEnabled(false);
    ui::Layout* inner = scroll->getInnerContainer();
    drag({Vec2(50, 50), Vec2(50, 80), Vec2(50, 90)});
    EXPECT_EQ(inner->getPosition().y, -160.0f) << "the container follows the finger";
    EXPECT_EQ(taken(), (std::vector<int>{4, 4}));

    drag({Vec2(50, 90), Vec2(50, 10)});
    EXPECT_EQ(inner->getPosition().y, -220.0f) << "past the top end at half the pace";
    const std::vector<int> beyond = taken();
    ASSERT_EQ(beyond.size(), 3u);
    EXPECT_EQ(beyond[0], 4);
    EXPECT_EQ(beyond[1], 0) << "the top reached";
    EXPECT_EQ(beyond[2], 5) << "released beyond the top, it bounces";
    steps(30);
    EXPECT_EQ(inner->getPosition().y, -200.0f) << "back at the top";
}

TEST_F(WidgetScrolling, WithoutBounceADragStopsAtTheEndAndInertiaCoasts) {
    ui::ScrollView* scroll = scrollView();
    ui::Layout* inner = scroll->getInnerContainer();
    drag({Vec2(50, 50), Vec2(50, 10)});
    EXPECT_EQ(inner->getPosition().y, -200.0f) << "the end holds without bounce";

    drag({Vec2(50, 10), Vec2(50, 20), Vec2(50, 30)});
    const float released = inner->getPosition().y;
    steps(10);
    EXPECT_GT(inner->getPosition().y, released) << "the container goes on after the release";
    steps(200);
    EXPECT_LE(inner->getPosition().y, 0.0f);
}

TEST_F(WidgetScrolling, AListViewLinesItsItemsUpAndATapSelectsOne) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(100, 100));
    list->setItemsMargin(10);
    for (int i = 0; i < 5; ++i) list->pushBackCustomItem(block(50, 20));
    std::vector<std::string> events;
    list->addEventListener([&](Ref*, ui::ListViewEventType event) {
        events.push_back(std::to_string(static_cast<int>(event)) + "@" + std::to_string(list->getCurSelectedIndex()));
    });
    stage->addChild(list);
    list->refreshView();
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 140)) << "five items and four margins";
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 130)) << "from the top, centred across";
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(50, 70));

    // The container stands at -40: item 2 spans 20..40 of the view.
    const int id = 1;
    float x = 50, y = 30;
    view->getInput().touchesBegan(1, &id, &x, &y);
    view->getInput().touchesEnded(1, &id, &x, &y);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"0@2", "1@2"}));
}

TEST_F(WidgetScrolling, ListIndexesOutOfRangeChangeNothing) {
    ui::ListView* list = ui::ListView::create();
    list->pushBackCustomItem(block(10, 10));
    list->insertCustomItem(block(10, 10), 5);
    list->insertCustomItem(block(10, 10), -1);
    list->removeItem(3);
    list->removeItem(-1);
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(1), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    list->insertDefaultItem(0);
    EXPECT_EQ(list->getItems().size(), 1u) << "no model, no default item";
    list->setItemModel(block(30, 30));
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0)->getContentSize(), Size(30, 30)) << "a copy of the model";
    EXPECT_NE(list->getItem(0), list->getItem(2));
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 2u);
}

TEST_F(WidgetScrolling, ASwipePastTheThresholdTurnsThePage) {
    ui::PageView* pages = ui::PageView::create();
    pages->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) pages->addPage(ui::Layout::create());
    std::vector<int> turns;
    pages->addEventListener([&](Ref*, ui::PageViewEventType event) { turns.push_back(static_cast<int>(event)); });
    stage->addChild(pages);
    EXPECT_EQ(pages->getCurPageIndex(), 0);

    drag({Vec2(80, 50), Vec2(60, 50), Vec2(40, 50)});
    EXPECT_EQ(pages->getCurPageIndex(), 0) << "40 points is short of the half width";
    drag({Vec2(90, 50), Vec2(50, 50), Vec2(20, 50)});
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    EXPECT_EQ(turns, (std::vector<int>{0, 0}));
    steps(30);
    EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(0, 0)) << "the page slid into the view";

    pages->scrollToPage(2);
    steps(30);
    EXPECT_EQ(pages->getCurPageIndex(), 2);
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(0, 0));
    pages->scrollToPage(7);
    pages->removePageAtIndex(9);
    EXPECT_EQ(pages->getCurPageIndex(), 2);
    EXPECT_EQ(pages->getPage(3), nullptr);
    pages->removePageAtIndex(0);
    EXPECT_EQ(pages->getCurPageIndex(), 1) << "the current page keeps its place";
}

TEST_F(WidgetScrolling, ADragOverAScrollingParentTakesTheTouchFromAChild) {
    struct Case {
        const char* what;
        bool inPages;
        std::vector<Vec2> path;
        bool clicks;
    };
    const Case cases[] = {
        {"a tap in a scroll view", false, {Vec2(50, 50), Vec2(50, 50)}, true},
        {"a drag within the threshold", false, {Vec2(50, 50), Vec2(50, 52), Vec2(50, 53)}, true},
        {"a drag past the threshold", false, {Vec2(50, 50), Vec2(50, 58), Vec2(50, 51)}, false},
        {"a tap on a page", true, {Vec2(50, 50), Vec2(50, 50)}, true},
        {"a swipe over a page", true, {Vec2(50, 50), Vec2(40, 50), Vec2(48, 50)}, false},
    };
    for (const Case& c : cases) {
        ui::Widget* button = block(60, 60);
        button->setTouchEnabled(true);
        button->setPosition(Vec2(50, 50));
        std::vector<int> touches;
        int clicks = 0;
        button->addTouchEventListener([&](Ref*, ui::TouchEventType event) { touches.push_back(static_cast<int>(event)); });
        button->addClickEventListener([&](Ref*) { ++clicks; });
        ui::Widget* parent = nullptr;
        if (c.inPages) {
            ui::PageView* pages = ui::PageView::create();
            pages->setContentSize(Size(100, 100));
            ui::Layout* page = ui::Layout::create();
            page->addChild(button);
            pages->addPage(page);
            parent = pages;
        } else {
            ui::ScrollView* scroll = scrollView();
            button->setPosition(Vec2(50, 250)); // the container's top: (50, 50) in the view
            scroll->addChild(button);
            parent = scroll;
        }
        if (!parent->getParent()) stage->addChild(parent);

        drag(c.path);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
        EXPECT_EQ(touches.back(), c.clicks ? 2 : 3) << c.what << ": the touch ends, or is cancelled";
        EXPECT_FALSE(button->isHighlighted()) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(WidgetScrolling, DraggingASliderSetsItsPercentAndTells) {
    ui::Slider* slider = ui::Slider::create();
    slider->ignoreContentAdaptWithSize(false);
    slider->setContentSize(Size(200, 20));
    slider->setPosition(Vec2(200, 100)); // spans 100..300
    std::vector<int> events;
    slider->addEventListener([&](Ref*, ui::SliderEventType event) { events.push_back(static_cast<int>(event)); });
    stage->addChild(slider);
    drag({Vec2(101, 100), Vec2(250, 100)});
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_EQ(events, (std::vector<int>{0, 0}));
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(WidgetScrolling, ALoadingBarKeepsItsPercentBetweenTheEnds) {
    ui::LoadingBar* bar = ui::LoadingBar::create("", 50.0f);
    EXPECT_EQ(bar->getPercent(), 50.0f);
    bar->setPercent(-3);
    EXPECT_EQ(bar->getPercent(), 0.0f);
    bar->setPercent(300);
    EXPECT_EQ(bar->getPercent(), 100.0f);
}

} // namespace
