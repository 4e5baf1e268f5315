// A menu under touches: each item it lists is heard through an entry of
// its own at the item's place, and the menu follows one touch at a time
// through whichever entry claimed it. What a menu does with a touch stays
// what it always did: the item under a touch that begins is selected,
// moving selects the item under the touch, ending activates the one
// selected, cancelling unselects it, whatever items join, leave or move
// meanwhile. Without a view, a touch's view point is its scene point.
#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Scene.h"
#include "app/Director.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "extension/ScrollView.h"
#include "ui/Layout.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;
using Code = EventTouch::EventCode;
using Names = std::vector<std::string>;

class MenuTouches : public ::testing::Test {
protected:
    void SetUp() override { stage->onEnter(); }
    void TearDown() override {
        stage->onExit();
        stage->cleanup();
        dispatcher()->removeAllEventListeners();
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A 10 by 10 item whose box's corner is at `corner` of its menu, and
    // that says its name when activated.
    MenuItem* item(const std::string& name, Vec2 corner) {
        MenuItem* made = MenuItem::create([this, name](Ref*) { heard.push_back(name); });
        made->setContentSize(Size(10, 10));
        made->setPosition(corner + Vec2(5, 5));
        return made;
    }

    // A menu at the origin of `parent` (the stage by default).
    Menu* menu(const std::vector<MenuItem*>& items, Node* parent = nullptr) {
        Menu* made = Menu::create();
        made->setPosition(Vec2::ZERO);
        for (MenuItem* each : items) made->addChild(each);
        (parent ? parent : stage)->addChild(made);
        return made;
    }

    // A node with a swallowing listener that claims every touch and says so.
    Node* claimer(const std::string& name, Node* parent, int localZ) {
        Node* node = Node::create();
        parent->addChild(node, localZ);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            heard.push_back(name);
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    void send(Code code, Vec2 at, Touch* touch = nullptr) {
        Touch* used = touch ? touch : finger.get();
        used->setTouchInfo(0, at.x, at.y);
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({used});
        dispatcher()->dispatchEvent(&event);
    }
    Names tap(Vec2 at) {
        heard.clear();
        send(Code::BEGAN, at);
        send(Code::ENDED, at);
        return heard;
    }

    const RefPtr<Scene> running{Scene::create()};
    Scene* const stage = running.get();
    RefPtr<Touch> finger{[] {
        auto* touch = new Touch();
        touch->autorelease();
        return touch;
    }()};
    Names heard;
};

const Vec2 kFirst(5, 5);
const Vec2 kSecond(25, 5);
const Vec2 kNowhere(50, 50);

TEST_F(MenuTouches, ATapActivatesTheItemUnderItAndAMoveSelectsTheItemUnderTheTouch) {
    MenuItem* first = item("first", Vec2(0, 0));
    MenuItem* second = item("second", Vec2(20, 0));
    menu({first, second});
    EXPECT_EQ(tap(kFirst), Names{"first"});
    EXPECT_EQ(tap(kNowhere), Names{});

    heard.clear();
    send(Code::BEGAN, kFirst);
    EXPECT_TRUE(first->isSelected());
    send(Code::MOVED, kSecond);
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    send(Code::MOVED, kNowhere);
    EXPECT_FALSE(second->isSelected());
    send(Code::MOVED, kSecond);
    send(Code::ENDED, kSecond);
    EXPECT_EQ(heard, Names{"second"});
    EXPECT_FALSE(second->isSelected());

    send(Code::BEGAN, kFirst);
    send(Code::CANCELLED, kFirst);
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(heard, Names{"second"}) << "a cancelled touch activates nothing";
}

// A claimed touch is swallowed; one on no item, a disabled one or one
// hidden, or on a menu disabled, paused, hidden or without its listener,
// goes on to a listener behind the menu.
TEST_F(MenuTouches, WhatTheMenuDoesNotClaimGoesOnBehindIt) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItem*)> change;
        bool activates;
    };
    const Case cases[] = {
        {"as made", [](Menu*, MenuItem*) {}, true},
        {"the item disabled", [](Menu*, MenuItem* i) { i->setEnabled(false); }, false},
        {"the item hidden", [](Menu*, MenuItem* i) { i->setVisible(false); }, false},
        {"the menu disabled", [](Menu* m, MenuItem*) { m->setEnabled(false); }, false},
        {"the menu hidden", [](Menu* m, MenuItem*) { m->setVisible(false); }, false},
        {"the menu paused", [](Menu* m, MenuItem*) { m->pause(); }, false},
        {"the menu's listeners removed",
         [](Menu* m, MenuItem*) { dispatcher()->removeEventListenersForTarget(m); }, false},
        {"the menu paused and resumed",
         [](Menu* m, MenuItem*) {
             m->pause();
             m->resume();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        claimer("behind", stage, 0);
        Menu* made = menu({item("item", Vec2(0, 0))});
        c.change(made, static_cast<MenuItem*>(made->getChildren().at(0)));
        EXPECT_EQ(tap(kFirst), c.activates ? Names{"item"} : Names{"behind"});
        EXPECT_EQ(tap(kNowhere), Names{"behind"});
        stage->removeAllChildren();
    }
}

// Of menus over each other, the one drawn later hears first; a menu item
// on the stage outside a menu, or a toggle's item, does nothing.
TEST_F(MenuTouches, TheMenuInFrontHearsFirstAndAnItemOutsideAMenuNothing) {
    menu({item("back", Vec2(0, 0))});
    Menu* front = menu({item("front", Vec2(0, 0))});
    EXPECT_EQ(tap(kFirst), Names{"front"});
    front->setLocalZOrder(-1);
    EXPECT_EQ(tap(kFirst), Names{"back"});
    stage->removeAllChildren();

    MenuItem* alone = item("alone", Vec2(0, 0));
    stage->addChild(alone);
    EXPECT_EQ(tap(kFirst), Names{});
    MenuItem* inner = item("inner", Vec2(0, 0));
    alone->addChild(inner);
    EXPECT_EQ(tap(kFirst), Names{});
}

// A menu inside a clipping node, a scroll view's container, a clipping
// layout or a layer moved: the touch goes where the items show, not where
// a clipping above them hides them (what the frame shows).
TEST_F(MenuTouches, AMenuInsideAGroupOrAMovedLayer) {
    // A stencil covering a square of the side from the clipping node's origin.
    const auto clipping = [](float side, bool inverted) {
        DrawNode* stencil = DrawNode::create();
        if (side > 0) stencil->drawSolidRect(Vec2(0, 0), Vec2(side, side), Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        return clip;
    };
    const auto scroll = [](float width) {
        ui::ScrollView* view = ui::ScrollView::create();
        view->setTouchEnabled(false);
        view->setClippingEnabled(true);
        view->setContentSize(Size(width, 100));
        view->setInnerContainerSize(Size(width, 100));
        return view;
    };
    struct Case {
        const char* name;
        std::function<Node*()> make;
        // Whether the second item shows (the first always does).
        bool secondShows;
    };
    const Case cases[] = {
        {"a clipping node whose stencil covers both", [&] { return clipping(100, false); }, true},
        {"a clipping node whose stencil covers the first alone", [&] { return clipping(15, false); }, false},
        {"the same, inverted and covering neither", [&] { return clipping(0, true); }, true},
        {"a scroll view", [&] { return scroll(100); }, true},
        {"a scroll view ending between them", [&] { return scroll(15); }, false},
        {"a cc scroll view ending between them",
         [] {
             auto* view = extension::ScrollView::create(Size(15, 100));
             view->setTouchEnabled(false);
             return view;
         },
         false},
        {"a clipping layout ending between them",
         [] {
             ui::Layout* layout = ui::Layout::create();
             layout->setClippingEnabled(true);
             layout->setContentSize(Size(15, 100));
             return layout;
         },
         false},
        {"a layer moved",
         [] {
             Node* layer = Node::create();
             layer->setPosition(Vec2(-20, 30));
             return layer;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        claimer("behind", stage, -1);
        Node* holder = c.make();
        stage->addChild(holder);
        Menu* made = menu({item("first", Vec2(0, 0)), item("second", Vec2(20, 0))}, holder);
        const Vec2 offset = made->convertToWorldSpace(Vec2::ZERO);
        EXPECT_EQ(tap(kFirst + offset), Names{"first"});
        EXPECT_EQ(tap(kSecond + offset), c.secondShows ? Names{"second"} : Names{"behind"});
        EXPECT_EQ(tap(kNowhere + offset), Names{"behind"});
        // A move onto the second item selects it only where it shows.
        heard.clear();
        send(Code::BEGAN, kFirst + offset);
        send(Code::MOVED, kSecond + offset);
        send(Code::ENDED, kSecond + offset);
        EXPECT_EQ(heard, c.secondShows ? Names{"second"} : Names{});
        stage->removeAllChildren();
    }
    // No stencil, or one that draws nothing: the children show nowhere.
    claimer("behind", stage, -1);
    ClippingNode* empty = ClippingNode::create(Node::create());
    stage->addChild(empty);
    menu({item("first", Vec2(0, 0))}, empty);
    EXPECT_EQ(tap(kFirst), Names{"behind"});
    stage->removeAllChildren();
}

// Where items overlap, a touch moved within the overlap stays on the item
// that shows there (drawn last), as the tap went to it; whatever the order
// of the menu's children.
TEST_F(MenuTouches, AMoveSelectsTheItemThatShowsUnderTheTouch) {
    struct Case {
        const char* name;
        std::function<void(MenuItem* earlier, MenuItem* later)> arrange;
        const char* shown;
    };
    const Case cases[] = {
        {"the later child over the earlier", [](MenuItem*, MenuItem*) {}, "later"},
        {"the earlier child of a higher global z", [](MenuItem* earlier, MenuItem*) { earlier->setGlobalZOrder(1); },
         "earlier"},
        {"the later child of a lower local z", [](MenuItem*, MenuItem* later) { later->setLocalZOrder(-1); },
         "earlier"},
        {"the later child disabled", [](MenuItem*, MenuItem* later) { later->setEnabled(false); }, "earlier"},
    };
    const Vec2 overlap(7, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItem* earlier = item("earlier", Vec2(0, 0));
        MenuItem* later = item("later", Vec2(5, 0));
        menu({earlier, later});
        c.arrange(earlier, later);
        EXPECT_EQ(tap(overlap), Names{c.shown});
        for (const Vec2& moved : {overlap, overlap + Vec2(1, 2)}) {
            heard.clear();
            send(Code::BEGAN, overlap);
            send(Code::MOVED, moved);
            send(Code::ENDED, moved);
            EXPECT_EQ(heard, Names{c.shown}) << "moved to " << moved.x << ", " << moved.y;
        }
        stage->removeAllChildren();
    }
}

// Items joining, leaving and moving while a touch is followed: the menu
// goes on following it, whichever item's entry claimed it, and the item
// under the touch as it ends is activated. (An item taken out while
// selected stays so, as it always did.)
TEST_F(MenuTouches, ItemsChangingWhileATouchIsFollowed) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItem* first)> change;
        Vec2 endAt;
        Names activated;
    };
    const Case cases[] = {
        {"the item touched removed, the touch ended on another",
         [](Menu* m, MenuItem* first) { m->removeChild(first, false); }, kSecond, Names{"second"}},
        {"the item touched removed and cleaned up", [](Menu*, MenuItem* first) { first->removeFromParent(); },
         kSecond, Names{"second"}},
        {"all items removed", [](Menu* m, MenuItem*) { m->removeAllChildren(); }, kSecond, Names{}},
        {"the item touched moved to another menu, the touch ended on it",
         [](Menu* m, MenuItem* first) {
             const RefPtr<MenuItem> kept(first);
             m->removeChild(first, false);
             Menu* other = Menu::create();
             other->setPosition(Vec2::ZERO);
             other->addChild(first);
             m->getParent()->addChild(other);
         },
         kFirst, Names{}},
        {"an item added under the end", [this](Menu* m, MenuItem*) { m->addChild(item("added", Vec2(0, 40))); },
         Vec2(5, 45), Names{"added"}},
        {"the items reordered", [](Menu*, MenuItem* first) { first->setLocalZOrder(5); }, kFirst, Names{"first"}},
        {"the menu taken off the stage and put back",
         [](Menu* m, MenuItem*) {
             const RefPtr<Menu> kept(m);
             Node* parent = m->getParent();
             m->removeFromParentAndCleanup(false);
             parent->addChild(m);
         },
         kFirst, Names{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItem* first = item("first", Vec2(0, 0));
        MenuItem* second = item("second", Vec2(20, 0));
        Menu* made = menu({first, second});
        heard.clear();
        send(Code::BEGAN, kFirst);
        c.change(made, first);
        send(Code::MOVED, c.endAt);
        send(Code::ENDED, c.endAt);
        EXPECT_EQ(heard, c.activated);
        EXPECT_FALSE(second->isSelected());
        const bool secondListed = second->getParent() == made;
        EXPECT_EQ(tap(kSecond), secondListed ? Names{"second"} : Names{}) << "the menu hears again";
        stage->removeAllChildren();
    }
}

// One touch at a time: a second finger is not taken while the first is
// followed, and goes on behind the menu. A touch whose end the menu never
// heard (its listeners paused meanwhile) does not keep it from the next.
TEST_F(MenuTouches, OneTouchAtATimeAndATouchEndedUnheardLetGoOf) {
    claimer("behind", stage, -1);
    MenuItem* first = item("first", Vec2(0, 0));
    Menu* made = menu({first, item("second", Vec2(20, 0))});
    const RefPtr<Touch> other(new Touch());
    other->release();
    heard.clear();
    send(Code::BEGAN, kFirst);
    send(Code::BEGAN, kSecond, other.get());
    send(Code::ENDED, kSecond, other.get());
    send(Code::ENDED, kFirst);
    EXPECT_EQ(heard, (Names{"behind", "first"}));

    heard.clear();
    send(Code::BEGAN, kFirst);
    made->pause();
    send(Code::ENDED, kFirst);
    made->resume();
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(tap(kSecond), Names{"second"});
    EXPECT_FALSE(first->isSelected()) << "the touch ended unheard lets go of its item";
}

// The item's callback removes the item, or its menu, whose last holder
// its parent was: both live until the call returns, and the menu hears no
// more.
TEST_F(MenuTouches, ACallbackThatDropsItsItemOrMenu) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the menu" : "the item");
        auto* made = new Menu();
        made->init();
        made->setPosition(Vec2::ZERO);
        stage->addChild(made);
        made->release();
        auto* doomed = new MenuItem();
        doomed->initWithCallback([this, whole](Ref* sender) {
            auto* self = static_cast<MenuItem*>(sender);
            Node* gone = whole ? self->getParent() : self;
            gone->removeFromParent();
            heard.push_back(std::string("dropped, enabled ") + (self->isEnabled() ? "yes" : "no"));
        });
        doomed->setContentSize(Size(10, 10));
        doomed->setPosition(Vec2(5, 5));
        made->addChild(doomed);
        doomed->release();
        EXPECT_EQ(tap(kFirst), Names{"dropped, enabled yes"});
        EXPECT_EQ(tap(kFirst), Names{});
    }
}

// A menu gone takes its items' entries with it, from the dispatcher that
// holds them even when the menu was given another since: an item that
// outlives it hears nothing on the stage.
TEST_F(MenuTouches, AMenuGoneTakesItsItemsEntriesWithIt) {
    for (bool otherDispatcher : {false, true}) {
        SCOPED_TRACE(otherDispatcher ? "the menu given another dispatcher" : "the menu's own dispatcher");
        const RefPtr<MenuItem> kept(item("kept", Vec2(0, 0)));
        auto* made = new Menu();
        made->init();
        made->setPosition(Vec2::ZERO);
        made->addChild(kept.get());
        stage->addChild(made);
        made->release();
        if (otherDispatcher) {
            const RefPtr<EventDispatcher> other(new EventDispatcher());
            other->release();
            made->setEventDispatcher(other.get());
        }
        made->removeFromParentAndCleanup(false); // its last holder: it goes
        stage->addChild(kept.get());
        EXPECT_EQ(tap(kFirst), Names{});
        stage->removeAllChildren();
    }
}

} // namespace
