// The verdicts of the clipping containers over touches, shared by the
// items under a container while a touch is handed out: a change that a
// listener makes in between (to the stencil, to the container, to what it
// clips to) is seen by the items heard after it. Without a view, a touch's
// view point is its scene point, and a scissor clips to the box around its
// container in the scene.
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
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;
using Code = EventTouch::EventCode;

// A draw node covering (0, 0) to (width, height) of its space.
DrawNode* cover(float width, float height) {
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect(Vec2(0, 0), Vec2(width, height), Color4F(1, 1, 1, 1));
    return shape;
}

class SharedClipVerdicts : public ::testing::Test {
protected:
    void SetUp() override { stage->onEnter(); }
    void TearDown() override {
        stage->onExit();
        stage->cleanup();
        dispatcher()->removeAllEventListeners();
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A menu at the container's origin with a 10 by 10 item whose corner is
    // at (20, 0), saying its name when activated.
    void menuIn(Node* container, const std::string& name) {
        MenuItem* item = MenuItem::create([this, name](Ref*) { heard.push_back(name); });
        item->setContentSize(Size(10, 10));
        item->setPosition(Vec2(25, 5));
        Menu* menu = Menu::create();
        menu->setPosition(Vec2::ZERO);
        menu->addChild(item);
        container->addChild(menu);
    }

    // A node in the container whose listener, heard once as the touch
    // begins, runs `change` and claims nothing.
    void changerIn(Node* container, const std::function<void()>& change) {
        Node* node = Node::create();
        container->addChild(node);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [change](Touch*, Event*) {
            change();
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    std::vector<std::string> tap(Vec2 at) {
        heard.clear();
        for (Code code : {Code::BEGAN, Code::ENDED}) {
            finger->setTouchInfo(0, at.x, at.y);
            EventTouch event;
            event.setEventCode(code);
            event.setTouches({finger.get()});
            dispatcher()->dispatchEvent(&event);
        }
        return heard;
    }

    const RefPtr<Scene> running{Scene::create()};
    Scene* const stage = running.get();
    RefPtr<Touch> finger{[] {
        auto* touch = new Touch();
        touch->autorelease();
        return touch;
    }()};
    std::vector<std::string> heard;
};

// Each container first hides the items' place, (20, 0) to (30, 10); its
// items are heard in front of and behind a listener that changes what the
// container lets show there: the item behind it shows, and takes the tap.
TEST_F(SharedClipVerdicts, AChangeMadeWhileATouchIsHandedOutReachesTheItemsHeardAfterIt) {
    struct Case {
        const char* name;
        // Makes the container, and the change that shows the items' place.
        std::function<Node*(std::function<void()>* change)> make;
    };
    const auto clipping = [](Node* stencil) { return ClippingNode::create(stencil); };
    const auto scissor = [](float width) {
        ui::Layout* layout = ui::Layout::create();
        layout->setAnchorPoint(Vec2::ZERO);
        layout->setClippingEnabled(true);
        layout->setClippingType(ui::Layout::ClippingType::SCISSOR);
        layout->setContentSize(Size(width, 10));
        return layout;
    };
    const Case cases[] = {
        {"the stencil drawn anew",
         [&](std::function<void()>* change) {
             DrawNode* stencil = cover(10, 10);
             *change = [stencil] { stencil->drawSolidRect(Vec2(20, 0), Vec2(30, 10), Color4F(1, 1, 1, 1)); };
             return clipping(stencil);
         }},
        {"the stencil moved",
         [&](std::function<void()>* change) {
             DrawNode* stencil = cover(10, 10);
             *change = [stencil] { stencil->setPosition(Vec2(20, 0)); };
             return clipping(stencil);
         }},
        {"the stencil shown",
         [&](std::function<void()>* change) {
             DrawNode* stencil = cover(40, 10);
             stencil->setVisible(false);
             *change = [stencil] { stencil->setVisible(true); };
             return clipping(stencil);
         }},
        {"a shape added to the stencil",
         [&](std::function<void()>* change) {
             Node* stencil = Node::create();
             *change = [stencil] { stencil->addChild(cover(40, 10)); };
             return clipping(stencil);
         }},
        {"another stencil set",
         [&](std::function<void()>* change) {
             ClippingNode* clip = clipping(cover(10, 10));
             *change = [clip] { clip->setStencil(cover(40, 10)); };
             return clip;
         }},
        {"the clipping node inverted",
         [&](std::function<void()>* change) {
             ClippingNode* clip = clipping(cover(10, 10));
             *change = [clip] { clip->setInverted(true); };
             return clip;
         }},
        {"the scissor layout widened",
         [&](std::function<void()>* change) {
             ui::Layout* layout = scissor(10);
             *change = [layout] { layout->setContentSize(Size(40, 10)); };
             return layout;
         }},
        {"the layout's clipping turned off",
         [&](std::function<void()>* change) {
             ui::Layout* layout = scissor(10);
             *change = [layout] { layout->setClippingEnabled(false); };
             return layout;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> change;
        Node* container = c.make(&change);
        stage->addChild(container);
        menuIn(container, "behind");
        changerIn(container, [&change] {
            if (change) change();
            change = nullptr;
        });
        menuIn(container, "in front");
        EXPECT_EQ(tap(Vec2(25, 5)), std::vector<std::string>{"behind"});
        stage->removeAllChildren();
    }
}

} // namespace
