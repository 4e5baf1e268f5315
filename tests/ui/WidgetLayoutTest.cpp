// Widgets without input: linear layouts, sizes and positions as shares of
// the parent, flips, copies, the focus and its keyboard navigation, the
// helper functions, and an edit box with its delegate.
#include "2d/Label.h"
#include "2d/Node.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "events/EventDispatcher.h"
#include "events/EventKeyboard.h"
#include "ui/Box.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Helper.h"
#include "ui/ImageView.h"
#include "ui/LayoutComponent.h"
#include "ui/LinearLayoutParameter.h"
#include "ui/RelativeLayoutParameter.h"
#include "ui/RichElementCustomNode.h"
#include "ui/RichElementText.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace cocos2d;
using ui::LinearGravity;
using ui::Widget;

namespace {

// Each test gets a fresh fixture from gtest and a running root node to hang widgets on. No scene
// runs and no frame loop turns, so the tests ask for layout themselves.
class WidgetLayout : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Node::create();
        // create() returns an autoreleased node. The stage needs a reference of its own, since a
        // test may clear the pool while it still uses the tree.
        stage->retain();
        stage->onEnter();
    }
    void TearDown() override {
        // The order undoes SetUp: leave first, then drop actions and schedules, then give up the
        // reference that keeps the tree alive.
        stage->onExit();
        stage->cleanup();
        stage->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A 20 x 20 widget in the parent with a linear parameter of its own.
    static Widget* square(Node* parent, const ui::Margin& margin, LinearGravity gravity = LinearGravity::NONE) {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(20, 20));
        auto* parameter = ui::LinearLayoutParameter::create();
        parameter->setMargin(margin);
        parameter->setGravity(gravity);
        // Set before addChild: a box gives a linear parameter of its own to a child that comes
        // without one. The returned widget belongs to the parent, so callers keep a bare pointer.
        widget->setLayoutParameter(parameter);
        parent->addChild(widget);
        return widget;
    }

    Node* stage = nullptr;
};

TEST_F(WidgetLayout, AnHBoxLinesItsChildrenUpFromTheLeftByMarginsAndGravity) {
    ui::HBox* box = ui::HBox::create(Size(200, 40));
    stage->addChild(box);
    Widget* first = square(box, ui::Margin(10, 5, 0, 0));
    Widget* second = square(box, ui::Margin(10, 0, 0, 3), LinearGravity::BOTTOM);
    Widget* third = square(box, ui::Margin(), LinearGravity::CENTER_VERTICAL);
    box->doLayout();
    // Positions are the squares' centres, 10 from their edges. The first starts after its left
    // margin: x = 10 + 10, y = 40 - 5 - 10 = 25. It ends at 30, so the second starts at 40 and its
    // bottom margin gives y = 3 + 10. That one ends at 60, where the third begins.
    EXPECT_EQ(first->getPosition(), Vec2(20, 25));
    EXPECT_EQ(second->getPosition(), Vec2(50, 13));
    EXPECT_EQ(third->getPosition(), Vec2(70, 20));

    // The first now spans 30..50. Its right margin and the second's left one add up, 50 + 5 + 10 =
    // 65, which puts the second's centre at 75. Without a top margin the first's y is 40 - 10.
    first->getLayoutParameter()->setMargin(ui::Margin(30, 0, 5, 0));
    box->doLayout();
    EXPECT_EQ(first->getPosition(), Vec2(40, 30)) << "a changed margin counts at the next lining up";
    EXPECT_EQ(second->getPosition(), Vec2(75, 13));

    Widget* bare = Widget::create();
    box->addChild(bare);
    EXPECT_NE(dynamic_cast<ui::LinearLayoutParameter*>(bare->getLayoutParameter()), nullptr)
        << "a child without a linear parameter is given one";
}

TEST_F(WidgetLayout, AVBoxLinesItsChildrenUpFromTheTop) {
    ui::VBox* box = ui::VBox::create(Size(100, 100));
    stage->addChild(box);
    Widget* first = square(box, ui::Margin(3, 5, 0, 0));
    Widget* second = square(box, ui::Margin(0, 0, 4, 0), LinearGravity::RIGHT);
    Widget* third = square(box, ui::Margin(), LinearGravity::CENTER_HORIZONTAL);
    box->doLayout();
    // Down the column the top margin counts first: y = 100 - 5 - 10 = 85. The first ends at 75,
    // the second spans 75..55, the third 55..35. Across it each goes by its own gravity: 3 + 10
    // from the left, 100 - 4 - 10 = 86 from the right, or the centre.
    EXPECT_EQ(first->getPosition(), Vec2(13, 85));
    EXPECT_EQ(second->getPosition(), Vec2(86, 65));
    EXPECT_EQ(third->getPosition(), Vec2(50, 45));
}

TEST_F(WidgetLayout, SharesOfTheParentFollowItsSize) {
    ui::Layout* parent = ui::Layout::create();
    parent->setContentSize(Size(200, 100));
    stage->addChild(parent);
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSizeType(ui::SizeType::PERCENT);
    child->setSizePercent(Vec2(0.5f, 0.2f));
    child->setPositionType(ui::PositionType::PERCENT);
    child->setPositionPercent(Vec2(0.25f, 0.5f));
    // The shares are set while there is no parent to measure them by. Joining one turns them into
    // points: 0.5 of 200 and 0.2 of 100 for the size, 0.25 of 200 and 0.5 of 100 for the place.
    parent->addChild(child);
    EXPECT_EQ(child->getContentSize(), Size(100, 20));
    EXPECT_EQ(child->getPosition(), Vec2(50, 50));
    parent->setContentSize(Size(400, 200));
    EXPECT_EQ(child->getContentSize(), Size(200, 40));
    EXPECT_EQ(child->getPosition(), Vec2(100, 100));

    // The other way round: told in points, read back as shares of the parent, now 400 x 200. It
    // joins the parent first, for there to be a size to divide by.
    Widget* placed = Widget::create();
    parent->addChild(placed);
    placed->setPosition(Vec2(100, 50));
    EXPECT_EQ(placed->getPositionPercent(), Vec2(0.25f, 0.25f));
    placed->setContentSize(Size(40, 20));
    EXPECT_EQ(placed->getSizePercent(), Vec2(0.1f, 0.1f));
}

TEST_F(WidgetLayout, AFlippedWidgetMirrorsButReadsBackItsScale) {
    Widget* widget = Widget::create();
    widget->setContentSize(Size(20, 10));
    widget->setPosition(Vec2(100, 100));
    widget->setScale(2.0f);
    // The mirroring shows in the transform (m[0] is its x scale) and not in the getters, so a
    // caller that reads the scale back sees the 2 it set.
    widget->setFlippedX(true);
    EXPECT_EQ(widget->getScaleX(), 2.0f);
    EXPECT_EQ(widget->getScale(), 2.0f);
    EXPECT_EQ(widget->getNodeToParentTransform().m[0], -2.0f);
    // Scaled by 2, the 20 wide widget spans 80..120 about its centre. Mirroring about that centre
    // leaves the span as it is: 95 is inside, 125 is not.
    EXPECT_TRUE(widget->hitTest(Vec2(95, 100)));
    EXPECT_FALSE(widget->hitTest(Vec2(125, 100)));
    widget->setFlippedX(false);
    EXPECT_EQ(widget->getNodeToParentTransform().m[0], 2.0f);
}

TEST_F(WidgetLayout, ACloneIsOfTheSameKindWithTheSameSettingsAndChildren) {
    ui::Button* button = ui::Button::create();
    button->setTag(7);
    button->setName("ok");
    button->setActionTag(3);
    button->setScale9Enabled(true);
    button->setContentSize(Size(80, 30));
    button->setTitleText("OK");
    button->setZoomScale(0.3f);
    auto* parameter = ui::LinearLayoutParameter::create();
    parameter->setMargin(ui::Margin(1, 2, 3, 4));
    button->setLayoutParameter(parameter);
    button->addChild(ui::ImageView::create());

    auto* copy = dynamic_cast<ui::Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getName(), "ok");
    EXPECT_EQ(copy->getActionTag(), 3);
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getContentSize(), Size(80, 30));
    EXPECT_EQ(copy->getTitleText(), "OK");
    EXPECT_EQ(copy->getZoomScale(), 0.3f);
    EXPECT_TRUE(copy->isTouchEnabled());
    ASSERT_NE(copy->getLayoutParameter(), nullptr);
    // The parameter must be a copy too. If both buttons shared one, a margin changed for the first
    // would move the second.
    EXPECT_NE(copy->getLayoutParameter(), parameter);
    EXPECT_TRUE(copy->getLayoutParameter()->getMargin().equals(ui::Margin(1, 2, 3, 4)));
    ASSERT_EQ(copy->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<ui::ImageView*>(copy->getChildren().at(0)), nullptr);
}

TEST_F(WidgetLayout, OneWidgetHasTheFocusAndTheArrowKeysMoveItAlongALine) {
    ui::HBox* box = ui::HBox::create(Size(100, 20));
    stage->addChild(box);
    Widget* first = square(box, ui::Margin());
    Widget* second = square(box, ui::Margin());
    Widget* third = square(box, ui::Margin());
    second->requestFocus();
    first->requestFocus();
    EXPECT_TRUE(first->isFocused());
    EXPECT_FALSE(second->isFocused());
    EXPECT_EQ(third->getCurrentFocusedWidget(), first);

    // A static switch, so it outlasts this test unless turned off, as happens below. The checks up
    // to there are EXPECTs, which don't leave the test early.
    Widget::enableDpadNavigation(true);
    auto press = [](int code) {
        EventKeyboard event(static_cast<EventKeyboard::KeyCode>(code), true);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    };
    const int right = 27, left = 26, down = 29;
    press(right);
    EXPECT_EQ(first->getCurrentFocusedWidget(), second);
    press(right);
    press(right);
    EXPECT_EQ(first->getCurrentFocusedWidget(), third) << "the end of the line keeps the focus";
    press(left);
    press(down);
    EXPECT_EQ(first->getCurrentFocusedWidget(), second) << "across the line the focus stays";
    Widget::enableDpadNavigation(false);
    press(left);
    EXPECT_EQ(first->getCurrentFocusedWidget(), second);

    box->removeChild(second);
    // The box gave up its reference in removeChild; the pool may still hold the one from create().
    // Clearing it destroys second, whose end must clear the shared focus. The stage survives by
    // its own reference.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(first->getCurrentFocusedWidget(), nullptr) << "a widget that goes takes the focus with it";
}

TEST_F(WidgetLayout, ALayoutPassesTheFocusOnToAChild) {
    using Direction = ui::FocusDirection;
    ui::HBox* outer = ui::HBox::create(Size(200, 20));
    stage->addChild(outer);
    Widget* a = square(outer, ui::Margin());
    ui::HBox* inner = ui::HBox::create(Size(40, 20));
    outer->addChild(inner);
    Widget* b = square(inner, ui::Margin());
    Widget* c = square(inner, ui::Margin());
    Widget* d = square(outer, ui::Margin());
    struct Case {
        const char* what;
        Direction direction;
        Widget* from;
        Widget* to;
    };
    // Entering from either side lands on the nearest end of the inner row: b when coming from a, c
    // when coming from d.
    const Case cases[] = {
        {"entering a row from the left", Direction::RIGHT, a, b},
        {"entering a row from the right", Direction::LEFT, d, c},
        {"along the inner row", Direction::RIGHT, b, c},
        {"leaving the inner row", Direction::RIGHT, c, d},
    };
    // As the arrow keys ask: the focused widget asks its layout.
    for (const Case& k : cases) {
        k.from->requestFocus();
        EXPECT_EQ(k.from->findNextFocusedWidget(k.direction, k.from), k.to) << k.what;
    }
    inner->setPassFocusToChild(false);
    a->requestFocus();
    EXPECT_EQ(a->findNextFocusedWidget(Direction::RIGHT, a), inner) << "a layout that keeps the focus";

    // A focused panel without a line hands it to the child nearest to it.
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(120, 20));
    stage->addChild(panel);
    Widget* left = square(panel, ui::Margin());
    Widget* right = square(panel, ui::Margin());
    // The panel's middle is at x = 60. right's centre at 80 lies 20 from it, left's at 0 lies 60,
    // so right is nearer, even though the direction asked for is LEFT.
    right->setPosition(Vec2(80, 0));
    panel->requestFocus();
    EXPECT_EQ(panel->findNextFocusedWidget(Direction::LEFT, panel), right);
    right->setFocusEnabled(false);
    EXPECT_EQ(panel->findNextFocusedWidget(Direction::LEFT, panel), left) << "only a child that takes the focus";
}

TEST_F(WidgetLayout, RichTextStandsTheRunsOfALineOnOneBaseline) {
    ui::RichText* text = ui::RichText::create();
    text->pushBackElement(ui::RichElementText::create(1, Color3B::WHITE, 255, "Ag", "Arial", 12));
    text->pushBackElement(ui::RichElementText::create(2, Color3B::WHITE, 255, "Ag", "Arial", 40));
    Node* box = Node::create();
    box->setContentSize(Size(10, 10));
    text->pushBackElement(ui::RichElementCustomNode::create(3, Color3B::WHITE, 255, box));
    text->formatText();
    ASSERT_NE(box->getParent(), nullptr);
    std::vector<Label*> runs;
    for (Node* child : box->getParent()->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) runs.push_back(label);
    }
    ASSERT_EQ(runs.size(), 2u);
    // A plain node's anchor is its lower left corner and it has no descenders, so the box's y is
    // the baseline itself.
    const float baseline = box->getPositionY();
    float deepest = 0.0f;
    for (Label* run : runs) {
        EXPECT_GT(run->getBaselineHeight(), 0.0f) << "a font's descenders reach below its baseline";
        EXPECT_FLOAT_EQ(run->getPositionY() + run->getBaselineHeight(), baseline);
        deepest = std::max(deepest, run->getBaselineHeight());
    }
    EXPECT_FLOAT_EQ(baseline, deepest) << "the line reaches down as far as its deepest descender";
    EXPECT_FLOAT_EQ(text->getContentSize().height, runs[1]->getContentSize().height)
        << "the large run reaches highest and lowest";
}

// The runs of text a rich text laid out, in order.
std::vector<std::string> textRuns(ui::RichText* text) {
    std::vector<std::string> runs;
    // A rich text keeps its line holders among the protected children, so getChildren() on the
    // text would not find them. Nodes other than labels are passed over.
    for (Node* holder : text->getProtectedChildren()) {
        for (Node* child : holder->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) runs.push_back(label->getString());
        }
    }
    return runs;
}

// How a line of text wraps at a width, character by character: on each
// line as many characters as fit, back to the last space among them when
// there is one, at least one.
std::vector<std::string> wrappedOneByOne(std::string rest, float width) {
    Label* measure = Label::createWithSystemFont("", "DejaVu Sans", 16);
    // The first place at or after from where a character starts: bytes of the form 10xxxxxx
    // continue one in UTF-8. With a two-byte character at the front, next(1) is 2. It reads rest
    // by reference and so follows its erasing.
    auto next = [&](size_t from) {
        while (from < rest.size() && (static_cast<unsigned char>(rest[from]) & 0xC0) == 0x80) ++from;
        return from;
    };
    std::vector<std::string> runs;
    while (!rest.empty()) {
        size_t fits = 0;
        // Grows the prefix by one character at a time until it is too wide or is the whole rest.
        // The prefix is measured as a whole, since the widths of single characters need not add up
        // to it.
        for (size_t end = next(1); fits < rest.size(); end = next(end + 1)) {
            measure->setString(rest.substr(0, end));
            if (measure->getContentSize().width > width) break;
            fits = end;
        }
        // A space matters only when the line has to break. With 7 bytes of "abcd fghi" fitting,
        // the search back from byte 6 finds the space at 4, and the run is "abcd ", 5 bytes: the
        // space stays at the line's end. A space at byte 0 is no place to break.
        const size_t space = fits > 0 && fits < rest.size() ? rest.rfind(' ', fits - 1) : std::string::npos;
        size_t bytes = space != std::string::npos && space > 0 ? space + 1 : fits;
        // Takes a whole character even where none fits; a run of no bytes would leave rest as it
        // is and the loop would not end.
        if (bytes == 0) bytes = next(1);
        runs.push_back(rest.substr(0, bytes));
        rest.erase(0, bytes);
    }
    return runs;
}

TEST_F(WidgetLayout, RichTextBreaksEachLineWhereTheCharactersStopFitting) {
    std::string word;
    std::string words;
    for (int i = 0; i < 120; ++i) {
        word += static_cast<char>('a' + i % 26);
        words += i % 5 == 4 ? ' ' : static_cast<char>('a' + i % 26);
    }
    const std::string mixed = "h\u00e9llo w\u00f6rld \u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c "
                              "\u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c " +
                              word + "  ends  ";
    for (const std::string& line : {word, words, mixed, std::string("W")}) {
        for (float width : {200.0f, 37.0f, 1.0f}) {
            ui::RichText* text = ui::RichText::create();
            text->ignoreContentAdaptWithSize(false);
            text->setContentSize(Size(width, 100));
            text->pushBackElement(ui::RichElementText::create(1, Color3B::WHITE, 255, line, "DejaVu Sans", 16));
            text->formatText();
            EXPECT_EQ(textRuns(text), wrappedOneByOne(line, width)) << line << " at " << width;
        }
    }
}

TEST_F(WidgetLayout, HelperSeeksDepthFirstThroughPlainNodes) {
    Widget* root = Widget::create();
    Widget* a = Widget::create();
    a->setTag(1);
    root->addChild(a);
    Widget* deep = Widget::create();
    deep->setTag(2);
    deep->setName("deep");
    a->addChild(deep);
    Widget* b = Widget::create();
    b->setTag(2);
    b->setActionTag(9);
    root->addChild(b);
    Node* plain = Node::create();
    root->addChild(plain);
    Widget* hidden = Widget::create();
    hidden->setName("under a node");
    plain->addChild(hidden);

    // deep comes before b because a's subtree is searched before a's siblings; a search level by
    // level would answer b.
    EXPECT_EQ(ui::Helper::seekWidgetByTag(root, 2), deep);
    EXPECT_EQ(ui::Helper::seekWidgetByName(root, "under a node"), hidden);
    EXPECT_EQ(ui::Helper::seekActionWidgetByActionTag(root, 9), b);
    EXPECT_EQ(ui::Helper::seekWidgetByName(root, "none"), nullptr);
    EXPECT_EQ(ui::Helper::seekWidgetByTag(nullptr, 2), nullptr);
}

TEST_F(WidgetLayout, HelperCutsTextByCharactersAndInsetsToThePicture) {
    // Start and length count characters, not bytes, and a length past the end is cut: from 6 there
    // are two characters left, though 9 are asked for. A start at the very end gives an empty
    // text.
    EXPECT_EQ(ui::Helper::getSubStringOfUTF8String("h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c", 1, 3), "\xc3\xa9ll");
    EXPECT_EQ(ui::Helper::getSubStringOfUTF8String("h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c", 6, 9), "\xe4\xb8\x96\xe7\x95\x8c");
    EXPECT_EQ(ui::Helper::getSubStringOfUTF8String("abc", 3, 1), "");
    // A byte that begins no valid character counts as one character and comes out replaced. The
    // literal is in two pieces because the b would otherwise be read as a further hex digit of the
    // escape.
    EXPECT_EQ(ui::Helper::getSubStringOfUTF8String("a\xff" "b", 1, 1), "\xef\xbf\xbd");

    struct Case {
        Rect insets;
        Rect expected;
    };
    // The picture is 10 x 20. In the second case x = 8 leaves 2 of the 4 wide; in the third the
    // origin moves up to 0 and the size down to the picture's; in the last the origin is drawn
    // back to the far corner, where nothing is left.
    const Case cases[] = {
        {Rect(2, 3, 4, 5), Rect(2, 3, 4, 5)},
        {Rect(8, 3, 4, 5), Rect(8, 3, 2, 5)},
        {Rect(-2, -1, 40, 40), Rect(0, 0, 10, 20)},
        {Rect(20, 30, 1, 1), Rect(10, 20, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::Helper::restrictCapInsetRect(c.insets, Size(10, 20)), c.expected)
            << c.insets.origin.x << "," << c.insets.origin.y;
    }
}

TEST_F(WidgetLayout, HelperDoLayoutRefreshesTheChildrensLayoutComponents) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    stage->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    parent->addChild(child);
    ui::LayoutComponent* component = ui::LayoutComponent::bindLayoutComponent(child);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(ui::LayoutComponent::bindLayoutComponent(child), component) << "one per node";
    component->setPositionPercentXEnabled(true);
    component->setPositionPercentX(0.5f);
    component->setPercentWidthEnabled(true);
    component->setPercentWidth(0.25f);

    // With the switch off doLayout leaves the child at 0. The switch is static, so turning it on
    // again also puts it back for whatever runs later.
    ui::Helper::changeLayoutSystemActiveState(false);
    ui::Helper::doLayout(parent);
    EXPECT_EQ(child->getPosition().x, 0.0f);
    ui::Helper::changeLayoutSystemActiveState(true);
    ui::Helper::doLayout(parent);
    EXPECT_EQ(child->getPosition().x, 100.0f);
    EXPECT_EQ(child->getContentSize(), Size(50, 10));
}

TEST_F(WidgetLayout, ARelativeBoxPlacesChildrenInsideItAndBesideNamedSiblings) {
    ui::RelativeBox* box = ui::RelativeBox::create(Size(200, 100));
    stage->addChild(box);
    auto relative = [box](ui::RelativeAlign align, const char* name, const char* beside, const ui::Margin& margin) {
        Widget* widget = Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(20, 20));
        auto* parameter = ui::RelativeLayoutParameter::create();
        parameter->setAlign(align);
        parameter->setRelativeName(name);
        parameter->setRelativeToWidgetName(beside);
        parameter->setMargin(margin);
        widget->setLayoutParameter(parameter);
        box->addChild(widget);
        return widget;
    };
    // Added before the sibling it stands beside: placed once the sibling is.
    Widget* right = relative(ui::RelativeAlign::LOCATION_RIGHT_OF_CENTER, "b", "a", ui::Margin(10, 0, 0, 0));
    Widget* below = relative(ui::RelativeAlign::LOCATION_BELOW_LEFTALIGN, "c", "b", ui::Margin(0, 5, 0, 0));
    Widget* corner = relative(ui::RelativeAlign::PARENT_TOP_LEFT, "a", "", ui::Margin(5, 5, 0, 0));
    Widget* middle = relative(ui::RelativeAlign::CENTER_IN_PARENT, "", "", ui::Margin());
    Widget* lost = relative(ui::RelativeAlign::LOCATION_ABOVE_CENTER, "", "nobody", ui::Margin());
    lost->setPosition(Vec2(3, 4));
    box->forceDoLayout();
    // a spans 5..25 across and 75..95 up. b starts 10 to the right of it, at 35, so its centre is
    // at 45. c's top is 5 below b, at 70, which gives y = 60, and it shares b's left edge. So b
    // needs a, and c needs b, to be placed first.
    EXPECT_EQ(corner->getPosition(), Vec2(15, 85));
    EXPECT_EQ(right->getPosition(), Vec2(45, 85)) << "10 right of the corner one, centred on it";
    EXPECT_EQ(below->getPosition(), Vec2(45, 60)) << "5 below that one, left edges aligned";
    EXPECT_EQ(middle->getPosition(), Vec2(100, 50));
    EXPECT_EQ(lost->getPosition(), Vec2(3, 4)) << "a sibling that no one is named after leaves it be";
}

TEST_F(WidgetLayout, ALayoutComponentKeepsItsNodeToAnEdgeAndStretchesBetweenMargins) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    stage->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    parent->addChild(child);
    ui::LayoutComponent* component = ui::LayoutComponent::bindLayoutComponent(child);
    component->setPercentWidthEnabled(true);
    component->setPercentWidth(0.5f);
    component->setStretchHeightEnabled(true);
    component->setTopMargin(10);
    component->setBottomMargin(20);
    component->setRightMargin(5);
    component->setHorizontalEdge(ui::HorizontalEdge::RIGHT);
    component->setVerticalEdge(ui::VerticalEdge::BOTTOM);
    component->refreshLayout();
    // The node's anchor is its lower left corner, so x = 200 - 5 - 100 = 95 and y is the bottom
    // margin. The height is what the two margins leave, 100 - 10 - 20. After the parent grows, x =
    // 300 - 5 - 150 = 145.
    EXPECT_EQ(child->getContentSize(), Size(100, 70));
    EXPECT_EQ(child->getPosition(), Vec2(95, 20));
    parent->setContentSize(Size(300, 200));
    component->refreshLayout();
    EXPECT_EQ(child->getContentSize(), Size(150, 170)) << "the shares follow the parent";
    EXPECT_EQ(child->getPosition(), Vec2(145, 20));
    component->setActiveEnabled(false);
    parent->setContentSize(Size(100, 100));
    component->refreshLayout();
    EXPECT_EQ(child->getPosition(), Vec2(145, 20)) << "an inactive component leaves its node";
}

// A delegate that notes when it is gone.
class NotingDelegate : public ui::EditBoxDelegate {
public:
    explicit NotingDelegate(bool* gone) : gone_(gone) {}
    ~NotingDelegate() override { *gone_ = true; }
    void editBoxReturn(ui::EditBox*) override {}

private:
    bool* gone_;
};

TEST_F(WidgetLayout, AnEditBoxAndItsDelegateForgetEachOtherWhicheverGoesFirst) {
    bool gone = false;
    auto delegate = std::make_unique<NotingDelegate>(&gone);
    ui::EditBox* box = ui::EditBox::create();
    box->setDelegate(delegate.get());
    delegate.reset();
    EXPECT_TRUE(gone);
    EXPECT_EQ(box->getDelegate(), nullptr);

    delegate = std::make_unique<NotingDelegate>(&gone);
    // Made with new and not put in the pool, so that release() destroys it at once, while the
    // delegate lives on.
    auto* doomed = new ui::EditBox();
    doomed->setDelegate(delegate.get());
    doomed->release();
    ui::EditBox* other = ui::EditBox::create();
    // The delegate now has one living box and once had a dead one. Its end must reach other
    // without touching doomed.
    other->setDelegate(delegate.get());
    delegate.reset();
    EXPECT_EQ(other->getDelegate(), nullptr);
}

} // namespace
