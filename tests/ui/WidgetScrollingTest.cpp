// Widgets that move under the finger, driven by touches played into the
// view and a scheduler stepped at a fixed interval: scroll views (drag,
// bounce, jumps and timed scrolls), list views (layout, selection, indexes
// out of range), page views (swipes and scrollToPage) and sliders; and
// list and page views after seeded rounds of random changes (items or
// pages put in and taken out, other children added and taken away, sizes,
// scrolls), against a plain model of their order, places and drawing.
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

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Sixty steps make a second, so steps(30) stands for half a second of scheduler time.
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
        // The dispatcher belongs to the Director and outlives the test; listeners left in it would
        // hear the touches of the next one.
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        stage->onExit();
        stage->cleanup();
        stage->release();
        view->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // phase picks the entry of the view's input to play: began, moved or ended. One finger with
    // one fixed id goes through each, so the calls of a drag belong to the same touch.
    void touch(void (ViewInput::*phase)(int, const int[], const float[], const float[]), float x, float y) {
        const int id = 1;
        (view->getInput().*phase)(1, &id, &x, &y);
    }
    // Begins at the first point, moves through the others and ends at the last, so points must not
    // be empty. A step comes before each move, for time to pass between them: a speed for inertia
    // needs both distance and time. Nothing is stepped after the release; the caller does that.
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
    // Draws the stage once.
    void draw() {
        Renderer* renderer = Director::getInstance()->getRenderer();
        stage->visit(renderer, Mat4::IDENTITY, 0);
        // The visit fills the renderer's queue and clean() empties it without rendering, so that
        // commands don't gather from frame to frame.
        renderer->clean();
    }

    // A 100 x 100 scroll view at the origin with a 100 x 300 container.
    ui::ScrollView* scrollView() {
        ui::ScrollView* scroll = ui::ScrollView::create();
        scroll->setContentSize(Size(100, 100));
        // 300 in a view of 100 leaves 200 to scroll: the container's y runs from -200, its top
        // showing, to 0, its bottom showing. The tests below count on these numbers.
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

    // Hands out the events heard so far and leaves the list empty, so each check sees what came
    // since the one before.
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
    // Half of the 200 there are to scroll, counted from the top: -200 + 100.
    scroll->jumpToPercentVertical(50);
    EXPECT_EQ(inner->getPosition(), Vec2(0, -100));
    scroll->jumpToLeft();
    EXPECT_EQ(inner->getPosition().x, 0.0f) << "a vertical view never moves across";
    scroll->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 100)) << "the container is at least the view's size";
}

TEST_F(WidgetScrolling, AScrollViewDrawsItsContentOnceThroughItsContainer) {
    ui::ScrollView* scroll = scrollView();
    // Added to the scroll view but kept by its container. Visited through both, it would count two
    // draws.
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
    // A quarter of a second, half the scroll. The checks ask only for a place between the ends,
    // since an eased scroll needn't be at the middle by then.
    steps(15);
    const float halfway = scroll->getInnerContainer()->getPosition().y;
    EXPECT_GT(halfway, -200.0f);
    EXPECT_LT(halfway, 0.0f);
    // 35 steps in all are 0.58 s, past the 0.5 s asked for, and the end must be met exactly.
    steps(20);
    EXPECT_EQ(scroll->getInnerContainer()->getPosition().y, 0.0f);
    EXPECT_EQ(taken().back(), 1) << "the bottom reached when the scroll ends";
}

TEST_F(WidgetScrolling, ADragMovesTheContainerAndBouncesBackFromBeyondItsEnd) {
    ui::ScrollView* scroll = scrollView();
    scroll->setBounceEnabled(true);
    // Without inertia the container's place comes from the finger alone, and the numbers below are
    // exact.
    scroll->setInertiaScrollEnabled(false);
    ui::Layout* inner = scroll->getInnerContainer();
    // The finger goes up by 30 and then 10, the container from -200 to -160. Two moves, two
    // scrolling events; the touch's begin and end add none.
    drag({Vec2(50, 50), Vec2(50, 80), Vec2(50, 90)});
    EXPECT_EQ(inner->getPosition().y, -160.0f) << "the container follows the finger";
    EXPECT_EQ(taken(), (std::vector<int>{4, 4}));

    // 80 down from -160: the first 40 reach the top end at -200, the other 40 count half, which
    // makes -220.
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
    // Bounce is off unless asked for. The container starts at its top end, so a pull down has
    // nowhere to go.
    drag({Vec2(50, 50), Vec2(50, 10)});
    EXPECT_EQ(inner->getPosition().y, -200.0f) << "the end holds without bounce";

    // Two moves of 10 with a step between them give the container a speed at the release.
    drag({Vec2(50, 10), Vec2(50, 20), Vec2(50, 30)});
    const float released = inner->getPosition().y;
    steps(10);
    EXPECT_GT(inner->getPosition().y, released) << "the container goes on after the release";
    // Long enough for the coasting to die down or reach the end: 0 is the furthest the container
    // may go.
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
    // Places the items now. 5 x 20 + 4 x 10 = 140 is longer than the view, so that is the
    // container's height. Item 0 is centred 10 below the top, at 130, and item 2 two strides of 30
    // further down, at 70.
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
    // Both events already find index 2: the list sets its selection before it tells.
    EXPECT_EQ(events, (std::vector<std::string>{"0@2", "1@2"}));
}

// Where items overlap (a negative margin), the later in the list shows over
// the earlier: a tap there selects it and, when the items take touches,
// clicks it, selection and click naming the same item; so too where an
// item of the list's end is given a lower local z, which does not change
// where it draws.
TEST_F(WidgetScrolling, AListSelectsTheItemThatShowsWhereItemsOverlap) {
    struct Case {
        const char* what;
        bool touchable;
        int localZOfItem2;
    };
    const Case cases[] = {
        {"items that take touches", true, 0},
        {"items that take none", false, 0},
        {"items that take touches, item 2 of local z -1", true, -1},
    };
    for (const Case& c : cases) {
        ui::ListView* list = ui::ListView::create();
        list->setContentSize(Size(100, 100));
        // Items of 30 with a margin of -10 follow each other every 20. Four of them take 90, less
        // than the view, so the container has nowhere to scroll and item 0 starts at y = 100.
        list->setItemsMargin(-10);
        std::vector<std::string> events;
        for (int i = 0; i < 4; ++i) {
            ui::Widget* item = block(100, 30);
            item->setTouchEnabled(c.touchable);
            // The index is looked up when the click comes and stands next to the index the list
            // reports, so a click and a selection of different items would show.
            item->addClickEventListener([&events, list, item](Ref*) {
                events.push_back("click " + std::to_string(list->getIndex(item)));
            });
            list->pushBackCustomItem(item);
        }
        list->getItem(2)->setLocalZOrder(c.localZOfItem2);
        list->addEventListener([&events, list](Ref*, ui::ListViewEventType event) {
            events.push_back(std::to_string(static_cast<int>(event)) + "@" +
                             std::to_string(list->getCurSelectedIndex()));
        });
        stage->addChild(list);
        // Item i spans 20 * i .. 20 * i + 30 down from the top (100): the
        // point 45 down lies on items 1 and 2, 2 drawn over 1.
        touch(&ViewInput::touchesBegan, 50, 55);
        touch(&ViewInput::touchesEnded, 50, 55);
        // Items that take no touches hear no click, yet the list still finds and selects the one
        // under the finger. Where both happen the selection comes first.
        const std::vector<std::string> wanted =
            c.touchable ? std::vector<std::string>{"0@2", "1@2", "click 2"} : std::vector<std::string>{"0@2", "1@2"};
        EXPECT_EQ(events, wanted) << c.what;
        // The lists share the stage and the spot; one left there would get in the way of the next
        // case's touch.
        list->removeFromParent();
    }
}

TEST_F(WidgetScrolling, ListIndexesOutOfRangeChangeNothing) {
    ui::ListView* list = ui::ListView::create();
    list->pushBackCustomItem(block(10, 10));
    // With one item in the list, 0 and 1 are the places an insertion may take; 5 and -1 are
    // refused, not moved to the nearest end.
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
    // One goes to the end, one to the front, with the first custom item between them. Items 0 and
    // 2 are thus two copies of the same model and must be different objects.
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0)->getContentSize(), Size(30, 30)) << "a copy of the model";
    EXPECT_NE(list->getItem(0), list->getItem(2));
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 2u);
}

// ---- lists and pages after random changes, against a plain model ----

// A list view's settings, and the items' anchor and scale.
struct ListCase {
    const char* what;
    ui::ScrollDirection direction;
    ui::ListViewGravity gravity;
    float margin;
    // Set on each item. The anchor moves the position within the item's box, and a scale other
    // than 1 makes that box differ from the content size.
    Vec2 anchor;
    float scale;
};

// Each direction comes with three gravities, with and without margins, and with a scale that
// shrinks or doubles the items.
const ListCase listCases[] = {
    {"vertical, centred", ui::ScrollDirection::VERTICAL, ui::ListViewGravity::CENTER_VERTICAL, 0, Vec2(0.5f, 0.5f), 1},
    {"vertical, left, margins", ui::ScrollDirection::VERTICAL, ui::ListViewGravity::LEFT, 6, Vec2(0, 0), 1},
    {"vertical, right, scaled", ui::ScrollDirection::VERTICAL, ui::ListViewGravity::RIGHT, 3, Vec2(1, 0.25f), 0.5f},
    {"horizontal, centred", ui::ScrollDirection::HORIZONTAL, ui::ListViewGravity::CENTER_VERTICAL, 0, Vec2(0.5f, 0.5f), 1},
    {"horizontal, top, margins", ui::ScrollDirection::HORIZONTAL, ui::ListViewGravity::TOP, 5, Vec2(0, 1), 1},
    {"horizontal, bottom, scaled", ui::ScrollDirection::HORIZONTAL, ui::ListViewGravity::BOTTOM, 2, Vec2(0.75f, 0), 2},
};

// An empty list of the case's direction, gravity and margin.
ui::ListView* caseList(const ListCase& c) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(120, 150));
    list->setDirection(c.direction);
    list->setGravity(c.gravity);
    list->setItemsMargin(c.margin);
    return list;
}

// A widget of a size that counts its draws (through a child).
ui::Widget* countedBlock(float width, float height, DrawCounter** counter) {
    ui::Widget* widget = ui::Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(Size(width, height));
    *counter = DrawCounter::create();
    // Visiting the widget visits the counter, so a draw of the one counts as a draw of the other.
    // The widget keeps the counter alive; the caller gets a bare pointer.
    widget->addChild(*counter);
    return widget;
}

// The items in order, the other children, and where the model says each
// item stands: from the lengths and margins before it along the line, and
// by the gravity across it.
struct ListModel {
    // A reference, so the settings must outlive the model; listCases does.
    const ListCase& settings;
    // itemDraws runs parallel to items, and otherDraws to others: whoever inserts or erases in one
    // must do the same in the other. The pointers are bare and the list view owns the widgets, so
    // an item leaves the model when it leaves the list.
    std::vector<ui::Widget*> items;
    std::vector<DrawCounter*> itemDraws;
    std::vector<ui::Widget*> others;
    std::vector<DrawCounter*> otherDraws;

    bool horizontal() const { return settings.direction == ui::ScrollDirection::HORIZONTAL; }
    // The bounding box, not the content size, since the scale counts in the line.
    static Size box(const ui::Widget* item) { return item->getBoundingBox().size; }
    float lengthOf(const ui::Widget* item) const { return horizontal() ? box(item).width : box(item).height; }
    // The distance from the start of the line to the item. A margin is counted after each item
    // before it, so along(items.size()) holds one margin too many for the whole length.
    float along(size_t index) const {
        float before = 0.0f;
        for (size_t i = 0; i < index; ++i) before += lengthOf(items[i]) + settings.margin;
        return before;
    }
    Vec2 position(size_t index, const Size& inner) const {
        const Size size = box(items[index]);
        const Vec2& anchor = items[index]->getAnchorPoint();
        const float start = along(index);
        if (horizontal()) {
            // Centred unless the gravity says top or bottom. This is the lower edge of the box;
            // the anchor's share of the height goes on top of it.
            float bottom = (inner.height - size.height) / 2;
            if (settings.gravity == ui::ListViewGravity::TOP) bottom = inner.height - size.height;
            if (settings.gravity == ui::ListViewGravity::BOTTOM) bottom = 0.0f;
            return Vec2(start + anchor.x * size.width, bottom + anchor.y * size.height);
        }
        float left = (inner.width - size.width) / 2;
        if (settings.gravity == ui::ListViewGravity::LEFT) left = 0.0f;
        if (settings.gravity == ui::ListViewGravity::RIGHT) left = inner.width - size.width;
        // y grows upwards while the line runs down. With heights 20 and 30, a margin of 6, an
        // anchor of (0, 0) and a container of 150, item 1 starts 26 from the top and stands at 150
        // - 26 - 30 = 94.
        return Vec2(left + anchor.x * size.width, inner.height - start - (1.0f - anchor.y) * size.height);
    }
};

// The asserts leave this function, not the test that calls it, which is why the callers wrap it in
// ASSERT_NO_FATAL_FAILURE. The order is checked first, since comparing places makes sense only for
// the same items.
void expectListAgrees(ui::ListView* list, const ListModel& model, const std::string& when) {
    const Vector<ui::Widget*>& items = list->getItems();
    ASSERT_EQ(items.size(), model.items.size()) << when;
    for (size_t i = 0; i < model.items.size(); ++i) {
        ASSERT_EQ(items.at(i), model.items[i]) << when << ": item " << i;
        ASSERT_EQ(list->getItem(static_cast<ssize_t>(i)), model.items[i]) << when;
        ASSERT_EQ(list->getIndex(model.items[i]), static_cast<ssize_t>(i)) << when;
    }
    for (ui::Widget* other : model.others) ASSERT_EQ(list->getIndex(other), -1) << when << ": no item";
    // Read from the last: each read places what it needs (the first places
    // the list when a change waits).
    std::vector<Vec2> placed(model.items.size());
    // Counts down to 0 without the unsigned index being used below it: i-- > 0 looks before it
    // takes one away. The container's size is read afterwards, when the placing is done.
    for (size_t i = model.items.size(); i-- > 0;) placed[i] = model.items[i]->getPosition();
    const Size inner = list->getInnerContainerSize();
    for (size_t i = 0; i < model.items.size(); ++i) {
        const Vec2 wanted = model.position(i, inner);
        ASSERT_NEAR(placed[i].x, wanted.x, 1e-3) << when << ": item " << i;
        ASSERT_NEAR(placed[i].y, wanted.y, 1e-3) << when << ": item " << i;
    }
    // Takes off the margin after the last item. An empty list needs its own case, or its length
    // would be minus one margin.
    const float length = model.items.empty() ? 0.0f : model.along(model.items.size()) - model.settings.margin;
    const Size& view = list->getContentSize();
    EXPECT_NEAR(model.horizontal() ? inner.width : inner.height,
                std::max(length, model.horizontal() ? view.width : view.height), 1e-3) << when;
}

// One frame: the items wholly in view are drawn once, those wholly out of
// it not at all, the other children once.
void expectListDraws(ui::ListView* list, const ListModel& model, Node* stage, const std::string& when) {
    for (DrawCounter* counter : model.itemDraws) counter->draws = 0;
    for (DrawCounter* counter : model.otherDraws) counter->draws = 0;
    Renderer* renderer = Director::getInstance()->getRenderer();
    stage->visit(renderer, Mat4::IDENTITY, 0);
    renderer->clean();
    const Size& view = list->getContentSize();
    const Size& inner = list->getInnerContainerSize();
    const Vec2 at = list->getInnerContainer()->getPosition();
    // The part of the line the view shows, from the container's top or left.
    const float shownFrom = model.horizontal() ? -at.x : inner.height + at.y - view.height;
    // For a vertical list with a container of 400 in a view of 150, y = -250 gives 400 - 250 - 150
    // = 0, the top, and y = 0 gives 250..400, the bottom.
    const float shownTo = shownFrom + (model.horizontal() ? view.width : view.height);
    for (size_t i = 0; i < model.items.size(); ++i) {
        const float from = model.along(i);
        const float to = from + model.lengthOf(model.items[i]);
        // Items that cross an edge of the view, or lie within 1 point outside it, fall in neither
        // branch: whether they are drawn is left open.
        if (from >= shownFrom && to <= shownTo && to > from) {
            EXPECT_EQ(model.itemDraws[i]->draws, 1) << when << ": item " << i << " in view";
        } else if (to < shownFrom - 1 || from > shownTo + 1) {
            EXPECT_EQ(model.itemDraws[i]->draws, 0) << when << ": item " << i << " out of view";
        }
    }
    // Not being items, these are drawn wherever they lie, in view or not.
    for (size_t i = 0; i < model.others.size(); ++i) EXPECT_EQ(model.otherDraws[i]->draws, 1) << when << ": other " << i;
}

TEST_F(WidgetScrolling, AListAfterRandomChangesAgreesWithAPlainModel) {
    for (const ListCase& c : listCases) {
        // The seed is fixed, so a failure named by its change number comes back on the next run.
        // The standard lays down the numbers mt19937 gives, and % keeps them free of
        // library-dependent distributions.
        std::mt19937 random(7);
        ui::ListView* list = caseList(c);
        stage->addChild(list);
        ListModel model{c, {}, {}, {}, {}};
        const auto size = [&random] { return static_cast<float>(10 + random() % 41); };
        for (int change = 0; change < 400; ++change) {
            const std::string when = std::string(c.what) + ", change " + std::to_string(change);
            const size_t count = model.items.size();
            // Three of the eight ways put an item in and one takes one out, so the list grows over
            // the run.
            switch (random() % 8) {
            case 0:
            case 1:
            case 2: {
                DrawCounter* counter = nullptr;
                ui::Widget* item = countedBlock(size(), size(), &counter);
                item->setAnchorPoint(c.anchor);
                item->setScale(c.scale);
                const size_t place = random() % (count + 1);
                list->insertCustomItem(item, static_cast<ssize_t>(place));
                model.items.insert(model.items.begin() + static_cast<ptrdiff_t>(place), item);
                model.itemDraws.insert(model.itemDraws.begin() + static_cast<ptrdiff_t>(place), counter);
                break;
            }
            case 3:
                if (count == 0) break;
                {
                    const size_t place = random() % count;
                    list->removeItem(static_cast<ssize_t>(place));
                    model.items.erase(model.items.begin() + static_cast<ptrdiff_t>(place));
                    model.itemDraws.erase(model.itemDraws.begin() + static_cast<ptrdiff_t>(place));
                }
                break;
            case 4: {
                DrawCounter* counter = nullptr;
                ui::Widget* other = countedBlock(8, 8, &counter);
                other->setPosition(Vec2(static_cast<float>(random() % 100), static_cast<float>(random() % 100)));
                // The local z is -1, 0 or 1, so the child may sort before, among or after the
                // items. It must shift no item's index or place.
                list->addChild(other, static_cast<int>(random() % 3) - 1);
                model.others.push_back(other);
                model.otherDraws.push_back(counter);
                break;
            }
            case 5:
                if (model.others.empty()) break;
                list->removeChild(model.others.front());
                model.others.erase(model.others.begin());
                model.otherDraws.erase(model.otherDraws.begin());
                break;
            case 6:
                if (count == 0) break;
                // A size told to the list counts from its next placing on.
                model.items[random() % count]->setContentSize(Size(size(), size()));
                // A size set alone may wait, while the model measures the items as they are now.
                // The request starts a new placing and brings the two together.
                list->requestRefreshView();
                break;
            case 7:
                if (c.direction == ui::ScrollDirection::HORIZONTAL) list->jumpToPercentHorizontal(random() % 101);
                else list->jumpToPercentVertical(static_cast<float>(random() % 101));
                break;
            }
            // The two checks run at different intervals and meet every 117 changes. So sometimes a
            // drawing and sometimes a read is the first to place the list after a change, and
            // several changes pile up in between.
            if (change % 9 == 0) expectListDraws(list, model, stage, when);
            if (change % 13 == 0) {
                ASSERT_NO_FATAL_FAILURE(expectListAgrees(list, model, when));
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectListAgrees(list, model, c.what));
        expectListDraws(list, model, stage, c.what);
        list->removeFromParent();
    }
}

TEST_F(WidgetScrolling, AListPlacesItsItemsWhenReadAndMeasuresThemAtItsNextPlacing) {
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(block(50, 20));
    stage->addChild(list);
    ui::Widget* last = list->getItem(2);
    // Three items of 20 in a container of 100, the view's height: 100 - 2 x 20 - 10 = 50.
    EXPECT_EQ(last->getPosition(), Vec2(50, 50)) << "placed as read, before any frame";
    list->insertCustomItem(block(50, 40), 0);
    // 100 - 40 - 2 x 20 - 10 = 10. The items now fill the view exactly, so the container doesn't
    // grow.
    EXPECT_EQ(last->getPosition(), Vec2(50, 10)) << "a read after a change places the list first";
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));

    list->getItem(0)->setContentSize(Size(50, 20));
    EXPECT_EQ(last->getPosition(), Vec2(50, 30)) << "before the list is drawn, a new size counts in the placing";
    // The drawing settles the placing: from here on a new size no longer starts another by itself.
    draw();
    list->getItem(0)->setContentSize(Size(50, 10));
    EXPECT_EQ(last->getPosition(), Vec2(50, 30)) << "once drawn, a new size waits for the next placing";
    // Now the new height counts: 100 - 10 - 2 x 20 - 10 = 40.
    list->refreshView();
    EXPECT_EQ(last->getPosition(), Vec2(50, 40));
    list->getItem(1)->setScaleY(2.0f);
    // Changing the margin starts a new placing, which measures the scale as well: 100 - 10 - 40 -
    // 20 - 3 - 10 = 17.
    list->setItemsMargin(1);
    EXPECT_EQ(last->getPosition(), Vec2(50, 17)) << "the scaled item takes 40, and three margins come";
    draw();
    list->getItem(1)->setPosition(Vec2(3, 3));
    list->getItem(1)->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(3, 3)) << "a position set stays until the next placing";
    EXPECT_EQ(last->getPosition(), Vec2(50, 17));
    // The set position gives way to the list's own: centred across, the box starts at 25, and the
    // anchor at its lower left corner puts y at the bottom edge, 100 - 10 - 1 - 40 = 49.
    list->refreshView();
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(25, 49)) << "the anchor counts at the next placing";
}

// One placing gives every item one place, whatever was drawn or read
// before: the places that the lengths, anchors and margins measured at the
// placing give (a size, scale or anchor changed since counts at the next
// placing; before the list is drawn, in the placing a read made), for
// random programs of size, scale and anchor changes, reads, draws, scrolls
// (which read the list) and changes of the list (each starting a new
// placing).
TEST_F(WidgetScrolling, APlacingGivesEachItemOnePlaceWhateverWasReadOrDrawn) {
    for (const ListCase& c : listCases) {
        std::mt19937 random(23);
        ui::ListView* list = caseList(c);
        stage->addChild(list);
        // The model: the items, and their boxes and anchors as the last
        // placing measured them (the box read without its transform, which
        // would place it); whether that placing was made for a read since
        // the list was last drawn.
        ListModel model{c, {}, {}, {}, {}};
        // Copies taken at the placing, index for index with model.items. The items themselves may
        // have changed since and would give the places of a placing yet to come.
        std::vector<Size> measured;
        std::vector<Vec2> anchors;
        // A change of the list waits to be placed by the next read, draw or jump.
        bool placingDue = true;
        // True from a placing that a read or jump made until the next draw. In that time a changed
        // item brings on a new placing; after a draw it waits.
        bool placedEarly = false;
        // The model's own copy, since the steps change the margin and the case stays as it is.
        float margin = c.margin;
        const auto boxNow = [](const ui::Widget* item) {
            return Size(item->getContentSize().width * std::abs(item->getScaleX()),
                        item->getContentSize().height * std::abs(item->getScaleY()));
        };
        // Called after the list was read or drawn, to follow what the list did then. Placing
        // doesn't alter sizes, scales or anchors, so the items still measure as they did for the
        // list. A draw ends the early phase, also when it made the placing itself.
        const auto placeIfDue = [&](bool forDrawing) {
            if (placingDue) {
                placingDue = false;
                placedEarly = true;
                measured.clear();
                anchors.clear();
                for (const ui::Widget* item : model.items) {
                    measured.push_back(boxNow(item));
                    anchors.push_back(item->getAnchorPoint());
                }
            }
            if (forDrawing) placedEarly = false;
        };
        const auto itemChanged = [&] { placingDue = placingDue || placedEarly; };
        // Like ListModel::position, but built from what was measured at the placing. The
        // container's size is worked out here too and not asked of the list, so the expected place
        // doesn't lean on the list's own answer.
        const auto wanted = [&](size_t index) {
            const bool horizontal = model.horizontal();
            float start = 0.0f;
            for (size_t i = 0; i < index; ++i) start += (horizontal ? measured[i].width : measured[i].height) + margin;
            float total = 0.0f;
            for (const Size& box : measured) total += (horizontal ? box.width : box.height) + margin;
            if (!measured.empty()) total -= margin;
            const Size& view = list->getContentSize();
            const Size inner = horizontal ? Size(std::max(total, view.width), view.height)
                                          : Size(view.width, std::max(total, view.height));
            const Size& size = measured[index];
            const Vec2& anchor = anchors[index];
            if (horizontal) {
                float bottom = (inner.height - size.height) / 2;
                if (c.gravity == ui::ListViewGravity::TOP) bottom = inner.height - size.height;
                if (c.gravity == ui::ListViewGravity::BOTTOM) bottom = 0.0f;
                return Vec2(start + anchor.x * size.width, bottom + anchor.y * size.height);
            }
            float left = (inner.width - size.width) / 2;
            if (c.gravity == ui::ListViewGravity::LEFT) left = 0.0f;
            if (c.gravity == ui::ListViewGravity::RIGHT) left = inner.width - size.width;
            return Vec2(left + anchor.x * size.width, inner.height - start - (1.0f - anchor.y) * size.height);
        };
        const auto newItem = [&] {
            ui::Widget* item = block(static_cast<float>(10 + random() % 41), static_cast<float>(10 + random() % 41));
            item->setAnchorPoint(c.anchor);
            item->setScale(c.scale);
            return item;
        };
        for (int i = 0; i < 12; ++i) {
            ui::Widget* item = newItem();
            list->pushBackCustomItem(item);
            model.items.push_back(item);
        }
        // The item changed last. It may have been removed since, so it is compared by address
        // further down and followed only right after being set anew.
        ui::Widget* changed = nullptr;
        for (int step = 0; step < 600; ++step) {
            const std::string when = std::string(c.what) + ", step " + std::to_string(step);
            const size_t count = model.items.size();
            switch (random() % 10) {
            case 0:
            case 1: // a size told, for the next placing
                if (count == 0) break;
                changed = model.items[random() % count];
                changed->setContentSize(
                    Size(static_cast<float>(10 + random() % 41), static_cast<float>(10 + random() % 41)));
                itemChanged();
                break;
            case 2:
                if (count == 0) break;
                changed = model.items[random() % count];
                changed->setScale(c.scale * static_cast<float>(1 + random() % 3) / 2);
                itemChanged();
                break;
            case 3:
            case 4: { // the item changed last, or any
                if (count == 0) break;
                size_t index = random() % count;
                // Half of these reads go to the item changed last, if the list still has it: there
                // a change counted too early or too late is most likely to show.
                const auto last = std::find(model.items.begin(), model.items.end(), changed);
                if (random() % 2 == 0 && last != model.items.end()) {
                    index = static_cast<size_t>(last - model.items.begin());
                }
                // The list is read first: the read itself is what may start the placing. The model
                // follows, and only then is the expected place worked out.
                const Vec2 read = model.items[index]->getPosition();
                placeIfDue(false);
                const Vec2 place = wanted(index);
                ASSERT_NEAR(read.x, place.x, 1e-3) << when << ": item " << index;
                ASSERT_NEAR(read.y, place.y, 1e-3) << when << ": item " << index;
                break;
            }
            case 5:
                draw();
                placeIfDue(true);
                break;
            case 6:
                if (c.direction == ui::ScrollDirection::HORIZONTAL) {
                    list->jumpToPercentHorizontal(static_cast<float>(random() % 101));
                } else {
                    list->jumpToPercentVertical(static_cast<float>(random() % 101));
                }
                // A jump needs the container's size, so it places the list as a read does.
                placeIfDue(false);
                break;
            case 7: // a change of the list: a new placing
                switch (random() % 4) {
                case 0:
                    margin = static_cast<float>(random() % 4);
                    list->setItemsMargin(margin);
                    break;
                case 1: list->requestRefreshView(); break;
                case 2:
                case 3:
                    if (count > 0) {
                        const size_t index = random() % count;
                        list->removeItem(static_cast<ssize_t>(index));
                        model.items.erase(model.items.begin() + static_cast<ptrdiff_t>(index));
                    }
                    break;
                }
                placingDue = true;
                break;
            case 8: {
                ui::Widget* item = newItem();
                const size_t index = random() % (count + 1);
                list->insertCustomItem(item, static_cast<ssize_t>(index));
                model.items.insert(model.items.begin() + static_cast<ptrdiff_t>(index), item);
                placingDue = true;
                break;
            }
            case 9: {
                if (count == 0) break;
                changed = model.items[random() % count];
                const float x = static_cast<float>(random() % 5) / 4;
                changed->setAnchorPoint(Vec2(x, static_cast<float>(random() % 5) / 4));
                itemChanged();
                break;
            }
            }
        }
        list->removeFromParent();
    }
}

// Two lists alike run the same seeded program: changes of the list and of
// its items (sizes, scales, anchors, positions set), jumps, timed scrolls,
// and frames (a step and a drawing); one of them alone is read in between
// (its items and its container, as scripts and scrolls read them). After
// every frame both hold their items in the same places with the same
// scroll offset, and once the scrolls end, the offset is within range.
TEST_F(WidgetScrolling, TwoListsAlikeButForReadsStayAlike) {
    for (const ListCase& c : listCases) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            // lists[0] is the one that gets read, lists[1] the one left alone. items[0][k] and
            // items[1][k] are counterparts, changed together.
            ui::ListView* lists[2] = {caseList(c), caseList(c)};
            std::vector<ui::Widget*> items[2];
            for (ui::ListView* list : lists) stage->addChild(list);
            const bool horizontal = c.direction == ui::ScrollDirection::HORIZONTAL;
            // Reads both lists, so it belongs after a frame: earlier it would make the unread list
            // a read one.
            const auto expectAlike = [&](const std::string& when) {
                const ui::Layout* inner[2] = {lists[0]->getInnerContainer(), lists[1]->getInnerContainer()};
                ASSERT_NEAR(inner[0]->getPosition().x, inner[1]->getPosition().x, 1e-3) << when;
                ASSERT_NEAR(inner[0]->getPosition().y, inner[1]->getPosition().y, 1e-3) << when;
                ASSERT_EQ(inner[0]->getContentSize(), inner[1]->getContentSize()) << when;
                for (size_t i = 0; i < items[0].size(); ++i) {
                    const Vec2 place[2] = {items[0][i]->getPosition(), items[1][i]->getPosition()};
                    ASSERT_NEAR(place[0].x, place[1].x, 1e-3) << when << ", item " << i;
                    ASSERT_NEAR(place[0].y, place[1].y, 1e-3) << when << ", item " << i;
                }
            };
            // A read of the first list: an item's place or transform, or its
            // container's place or size.
            const auto read = [&] {
                ui::ListView* list = lists[0];
                const size_t count = items[0].size();
                ui::Widget* item = count ? items[0][random() % count] : nullptr;
                switch (random() % 4) {
                case 0: if (item) item->getPosition(); break;
                case 1: if (item) item->getNodeToParentTransform(); break;
                case 2: list->getInnerContainer()->getPosition(); break;
                default: list->getInnerContainerSize(); break;
                }
            };
            for (int step = 0; step < 1500; ++step) {
                const std::string when = "step " + std::to_string(step);
                const size_t count = items[0].size();
                // The random numbers of a step's change are drawn here, before the loop over the
                // two lists. Drawn inside it, the lists would get different programs. read() draws
                // its own after both are done.
                const size_t at = count ? random() % count : 0;
                const unsigned what = random() % 13, x = random() % 101, y = random() % 101;
                const auto percent = static_cast<float>(x % 5 * 25); // the ends, often
                const Size size(static_cast<float>(10 + x % 41), static_cast<float>(10 + y % 41));
                const Vec2 anchor(static_cast<float>(x % 5) / 4, static_cast<float>(y % 5) / 4);
                for (int i = 0; i < 2; ++i) {
                    ui::ListView* list = lists[i];
                    ui::Widget* item = count ? items[i][at] : nullptr;
                    switch (what) {
                    case 0: {
                        ui::Widget* made = block(size.width, size.height);
                        made->setAnchorPoint(c.anchor);
                        made->setScale(c.scale);
                        const size_t place = count ? at + x % 2 : 0;
                        list->insertCustomItem(made, static_cast<ssize_t>(place));
                        items[i].insert(items[i].begin() + static_cast<ptrdiff_t>(place), made);
                        break;
                    }
                    case 1:
                        if (!item) break;
                        list->removeItem(static_cast<ssize_t>(at));
                        items[i].erase(items[i].begin() + static_cast<ptrdiff_t>(at));
                        break;
                    case 2: list->setItemsMargin(static_cast<float>(x % 4)); break;
                    case 3: x % 2 ? list->requestRefreshView() : list->refreshView(); break;
                    case 4: if (item) item->setContentSize(size); break;
                    case 5: if (item) item->setScale(c.scale * static_cast<float>(1 + x % 3) / 2); break;
                    case 6: if (item) item->setAnchorPoint(anchor); break;
                    // Holds until the next placing puts the item back in line, and must hold alike
                    // in both lists.
                    case 7: if (item) item->setPosition(Vec2(static_cast<float>(x), static_cast<float>(y))); break;
                    case 8:
                        horizontal ? list->jumpToPercentHorizontal(percent) : list->jumpToPercentVertical(percent);
                        break;
                    case 9:
                    case 10: {
                        // 0.05 to 0.45 s, 3 to 27 frames, so that other changes and scrolls can
                        // cut in while one runs.
                        const float duration = 0.05f + static_cast<float>(y % 5) / 10;
                        if (x % 3 == 0) {
                            horizontal ? list->scrollToRight(duration, y % 2) : list->scrollToTop(duration, y % 2);
                        } else {
                            horizontal ? list->scrollToPercentHorizontal(percent, duration, y % 2)
                                       : list->scrollToPercentVertical(percent, duration, y % 2);
                        }
                        break;
                    }
                    default: break; // a frame, below
                    }
                }
                if (random() % 3 == 0) read();
                // Of the 13 values, 11 and 12 are frames; after the others the loop goes on, so
                // changes gather until the next frame.
                if (what < 11) continue;
                steps(1);
                draw();
                ASSERT_NO_FATAL_FAILURE(expectAlike(when));
            }
            // One second, past the longest scroll of 0.45 s, so no timed scroll is still on its
            // way.
            steps(60);
            draw();
            ASSERT_NO_FATAL_FAILURE(expectAlike("after the scrolls"));
            for (ui::ListView* list : lists) {
                const ui::Layout* inner = list->getInnerContainer();
                const Size& view = list->getContentSize();
                // The offset runs from view minus container up to 0: with a view of 150 and a
                // container of 400, from -250 to 0. The min covers a container no larger than the
                // view, where 0 is all that is left.
                EXPECT_GE(inner->getPosition().x, std::min(0.0f, view.width - inner->getContentSize().width) - 1e-3f);
                EXPECT_GE(inner->getPosition().y, std::min(0.0f, view.height - inner->getContentSize().height) - 1e-3f);
                EXPECT_LE(inner->getPosition().x, 1e-3f);
                EXPECT_LE(inner->getPosition().y, 1e-3f);
                list->removeFromParent();
            }
        }
    }
}

// A page view's settings.
struct PageCase {
    const char* what;
    // With clipping, pages out of view are skipped in drawing; without it each page is drawn.
    bool clipping;
};

TEST_F(WidgetScrolling, APageViewAfterRandomChangesAgreesWithAPlainModel) {
    for (const PageCase& c : {PageCase{"clipping", true}, PageCase{"not clipping", false}}) {
        std::mt19937 random(11);
        ui::PageView* pages = ui::PageView::create();
        pages->setContentSize(Size(100, 80));
        pages->setClippingEnabled(c.clipping);
        stage->addChild(pages);
        std::vector<ui::Layout*> model;
        std::vector<DrawCounter*> pageDraws;
        std::vector<Node*> others;
        std::vector<DrawCounter*> otherDraws;
        ssize_t current = -1; // the current page stays the page it was while it stays
        for (int change = 0; change < 300; ++change) {
            const std::string when = std::string(c.what) + ", change " + std::to_string(change);
            const size_t count = model.size();
            switch (random() % 6) {
            case 0:
            case 1: {
                ui::Layout* page = ui::Layout::create();
                DrawCounter* counter = DrawCounter::create();
                page->addChild(counter);
                const size_t place = random() % (count + 1);
                pages->insertPage(page, static_cast<int>(place));
                model.insert(model.begin() + static_cast<ptrdiff_t>(place), page);
                pageDraws.insert(pageDraws.begin() + static_cast<ptrdiff_t>(place), counter);
                // The first page becomes the current one. A page put in at or before the current
                // place pushes that page one further: with current = 2, an insertion at 2 makes it
                // 3.
                if (current < 0) current = 0;
                else if (static_cast<ssize_t>(place) <= current) ++current;
                break;
            }
            case 2:
                if (count == 0) break;
                {
                    const auto place = static_cast<ssize_t>(random() % count);
                    if (random() % 2 == 0) pages->removePageAtIndex(place);
                    else pages->removeChild(model[static_cast<size_t>(place)]);
                    model.erase(model.begin() + place);
                    pageDraws.erase(pageDraws.begin() + place);
                    // A removal before the current page moves its index down with it. Removing the
                    // current page leaves the index to the page that follows, unless it was the
                    // last: of three pages with current = 2, removing 2 gives 1. Removing the sole
                    // page gives -1, as at the start.
                    if (place < current || current >= static_cast<ssize_t>(model.size())) --current;
                }
                break;
            case 3: {
                DrawCounter* counter = DrawCounter::create();
                pages->addChild(counter, static_cast<int>(random() % 3) - 1);
                others.push_back(counter);
                otherDraws.push_back(counter);
                break;
            }
            case 4:
                if (count == 0) break;
                current = static_cast<ssize_t>(random() % count);
                pages->scrollToPage(current);
                // Half a second lets the slide end, so that the places compared below are exact.
                steps(30);
                break;
            case 5:
                if (others.empty()) break;
                pages->removeChild(others.back());
                others.pop_back();
                otherDraws.pop_back();
                break;
            }
            ASSERT_EQ(pages->getCurPageIndex(), current) << when;
            const Vector<ui::Layout*>& listed = pages->getPages();
            ASSERT_EQ(listed.size(), model.size()) << when;
            for (size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(listed.at(i), model[i]) << when;
                ASSERT_EQ(pages->getPage(static_cast<ssize_t>(i)), model[i]) << when;
                const size_t read = model.size() - 1 - i; // from the last
                // Each page is as wide as the view, 100, and the current one is at 0: with current
                // = 1, page 0 is at -100 and page 2 at 100.
                const Vec2 wanted((static_cast<float>(read) - static_cast<float>(current)) * 100.0f, 0.0f);
                ASSERT_EQ(model[read]->getPosition(), wanted) << when << ": page " << read;
            }
            if (change % 7 != 0) continue;
            for (DrawCounter* counter : pageDraws) counter->draws = 0;
            for (DrawCounter* counter : otherDraws) counter->draws = 0;
            Renderer* renderer = Director::getInstance()->getRenderer();
            stage->visit(renderer, Mat4::IDENTITY, 0);
            renderer->clean();
            for (size_t i = 0; i < model.size(); ++i) {
                const bool shown = !c.clipping || static_cast<ssize_t>(i) == current;
                EXPECT_EQ(pageDraws[i]->draws, shown ? 1 : 0) << when << ": page " << i;
            }
            for (DrawCounter* counter : otherDraws) EXPECT_EQ(counter->draws, 1) << when << ": other child";
        }
        pages->removeFromParent();
    }
}

TEST_F(WidgetScrolling, ASwipePastTheThresholdTurnsThePage) {
    ui::PageView* pages = ui::PageView::create();
    pages->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) pages->addPage(ui::Layout::create());
    std::vector<int> turns;
    pages->addEventListener([&](Ref*, ui::PageViewEventType event) { turns.push_back(static_cast<int>(event)); });
    stage->addChild(pages);
    EXPECT_EQ(pages->getCurPageIndex(), 0);

    // 80 to 40 is 40, under the 50 that half the width makes; 90 to 20 is 70, over it. The index
    // changes at the release, before the slide has run.
    drag({Vec2(80, 50), Vec2(60, 50), Vec2(40, 50)});
    EXPECT_EQ(pages->getCurPageIndex(), 0) << "40 points is short of the half width";
    drag({Vec2(90, 50), Vec2(50, 50), Vec2(20, 50)});
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    // A release tells a turn also when the page stays the same: the first swipe left page 0
    // current and was told too.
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
    // What counts is how far the finger strays on the way, not where it lifts: the third case goes
    // 8 off and comes back to 1, and the swipe goes 10 off and comes back to 2, yet neither
    // clicks. Straying by 3 still does.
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
        // The listeners refer to variables of this pass, so the parent has to leave the stage
        // before the pass ends.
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
        // scrollView() has put its view on the stage already, and a node that has a parent must
        // not be added again.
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
    // The touch at 101 sets the slider near 0 and tells, the move to 250 sets (250 - 100) / 200 =
    // 75 percent and tells; the release adds nothing.
    drag({Vec2(101, 100), Vec2(250, 100)});
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_EQ(events, (std::vector<int>{0, 0}));
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(WidgetScrolling, ALoadingBarKeepsItsPercentBetweenTheEnds) {
    ui::LoadingBar* bar = ui::LoadingBar::create("", 50.0f);
    EXPECT_EQ(bar->getPercent(), 50.0f);
    // A value out of range goes to the nearest end and is not ignored: -3 gives 0 and 300 gives
    // 100, while ignoring it would leave 50.
    bar->setPercent(-3);
    EXPECT_EQ(bar->getPercent(), 0.0f);
    bar->setPercent(300);
    EXPECT_EQ(bar->getPercent(), 100.0f);
}

} // namespace
