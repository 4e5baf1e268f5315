// What one change to the event listeners or the tree under them costs, with
// the event that follows it, among N listeners, at two sizes (10,000 and
// 100,000 by default; a few rows have sizes of their own), and the ratio of
// the cost at the large size to the cost at the small one: about 1 when a
// change places only what it moved, about 10 when the next event sorts or
// walks them all. Target: at most 1.5 for every row, and no operation (a
// change and its event) over 5 ms at the large size.
//
// In the engine, without the script host: N nodes in layers of a hundred on
// a running stage, and a listener in front of all the others that stops
// every event, so that an event costs what its order costs and not the N
// listeners' calls. Each row sets up its N listeners outside the time it
// measures, then times a number of operations one by one; the sizes take
// turns, the best of the rounds a size. The menu rows tap a menu of N
// items instead (1,000 and 10,000), the tap claimed by the front item; the
// list and page rows tap item 0 of a list view of N touch-enabled items,
// page 0 of a page view of N (10,000 and 100,000), item 0 of a menu of N in
// a scrolled clipping scroll view (1,000 and 10,000), with the same few in
// view at every N.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "TargetVerdict.h"
#include "TwoSizes.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Menu.h"
#include "2d/MenuItemSprite.h"
#include "2d/Node.h"
#include "2d/ProtectedNode.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "AllocatorTuning.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "events/Event.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using namespace cocos2d;
using Clock = std::chrono::steady_clock;

int operations() { return benchmode::count(1000, 2); }

EventListenerCustom* quietListener() {
    return EventListenerCustom::create("e", [](EventCustom*) {});
}

// The stage, its nodes, the dispatcher and the listener that stops events.
class Game {
public:
    Game() : stage_(Node::create()), unrelated_(Node::create()), loose_(Node::create()) {
        stage_->onEnter();
        stage_->addChild(unrelated_.get());
        auto* stopper = EventListenerCustom::create("e", [](EventCustom* event) { event->stopPropagation(); });
        dispatcher_.addEventListenerWithFixedPriority(stopper, -1);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        dispatcher_.removeAllEventListeners();
        stage_->onExit();
        stage_->cleanup();
        stage_ = nullptr;
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    EventDispatcher& dispatcher() { return dispatcher_; }
    Node* stage() { return stage_.get(); }
    // A node with no listener at or below it, on the stage, and one off it.
    Node* unrelated() { return unrelated_.get(); }
    Node* loose() { return loose_.get(); }
    const std::vector<Node*>& nodes() const { return nodes_; }

    // In layers of a hundred under `parent` (the stage by default).
    void addNodes(int count, Node* parent = nullptr) {
        Node* layer = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 100 == 0) {
                layer = Node::create();
                (parent ? parent : stage_.get())->addChild(layer);
            }
            Node* node = Node::create();
            layer->addChild(node);
            nodes_.push_back(node);
        }
    }
    void event() { dispatcher_.dispatchCustomEvent("e"); }

private:
    EventDispatcher dispatcher_;
    RefPtr<Node> stage_;
    RefPtr<Node> unrelated_;
    RefPtr<Node> loose_;
    std::vector<Node*> nodes_;
};

// What a round gives: the seconds an operation took on average, and the
// processor time of the longest one (on a loaded machine, the wall clock of
// one operation also counts the time other programs held the core).
struct Costs {
    double average = 0;
    double longest = 0;
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times the operations together, after one that does not count (what
// setting up left to do before the first event), then as many again one by
// one for the longest.
Costs timeOperations(const std::function<void(int)>& operation) {
    operation(0);
    Costs costs;
    const auto start = Clock::now();
    for (int i = 1; i <= operations(); ++i) operation(i);
    costs.average = std::chrono::duration<double>(Clock::now() - start).count() / operations();
    for (int i = 1; i <= operations(); ++i) {
        const double before = threadSeconds();
        operation(i);
        costs.longest = std::max(costs.longest, threadSeconds() - before);
    }
    return costs;
}

// ---- the rows ----

// N listeners tied to N running nodes; a node added to and removed from a
// parent none of them depends on, then an event.
Costs nodeUnderUnrelatedParent(int count) {
    Game game;
    game.addNodes(count);
    for (Node* node : game.nodes()) game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), node);
    return timeOperations([&game](int) {
        game.unrelated()->addChild(game.loose());
        game.unrelated()->removeChild(game.loose(), false);
        game.event();
    });
}

// The same N; one listener added to a node among them (the one in the
// middle of the order), an event, and the listener removed again.
Costs listenerOnANode(int count) {
    Game game;
    game.addNodes(count);
    for (Node* node : game.nodes()) game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), node);
    const RefPtr<EventListenerCustom> added(quietListener());
    Node* node = game.nodes()[game.nodes().size() / 2];
    return timeOperations([&game, &added, node](int) {
        game.dispatcher().addEventListenerWithSceneGraphPriority(added.get(), node);
        game.event();
        game.dispatcher().removeEventListener(added.get());
    });
}

void addFixedListeners(Game& game, int count, std::vector<EventListener*>* listeners = nullptr) {
    for (int i = 0; i < count; ++i) {
        EventListenerCustom* listener = quietListener();
        game.dispatcher().addEventListenerWithFixedPriority(listener, i + 1);
        if (listeners) listeners->push_back(listener);
    }
}

// N listeners at fixed priorities 1 to N; one more at a priority among
// them, an event, and the one removed again.
Costs fixedListenerAdded(int count) {
    Game game;
    addFixedListeners(game, count);
    const RefPtr<EventListenerCustom> added(quietListener());
    return timeOperations([&game, &added, count](int) {
        game.dispatcher().addEventListenerWithFixedPriority(added.get(), count / 2);
        game.event();
        game.dispatcher().removeEventListener(added.get());
    });
}

// The same N; one of them (the one in the middle) moved by its priority
// to the end and back, an event after each move.
Costs priorityOfOne(int count) {
    Game game;
    std::vector<EventListener*> listeners;
    addFixedListeners(game, count, &listeners);
    EventListener* moved = listeners[listeners.size() / 2];
    return timeOperations([&game, moved, count](int i) {
        game.dispatcher().setPriority(moved, i % 2 == 1 ? count + 1 : count / 2);
        game.event();
    });
}

// N listeners on one node, removed together: a figure a listener.
Costs listenersOfOneNode(int count) {
    Game game;
    game.addNodes(1);
    Node* node = game.nodes().front();
    for (int i = 0; i < count; ++i) game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), node);
    const auto start = Clock::now();
    game.dispatcher().removeEventListenersForTarget(node);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return Costs{seconds / count, 0};
}

// N listeners at fixed priorities 1 to N and, before them, one whose
// handler takes the middle one out and adds it again: an event.
Costs listenerAgainInADispatch(int count) {
    Game game;
    std::vector<EventListener*> listeners;
    addFixedListeners(game, count, &listeners);
    const RefPtr<EventListener> again(listeners[listeners.size() / 2]);
    EventDispatcher& dispatcher = game.dispatcher();
    auto* mover = EventListenerCustom::create("e", [&dispatcher, &again, count](EventCustom*) {
        dispatcher.removeEventListener(again.get());
        dispatcher.addEventListenerWithFixedPriority(again.get(), count / 2);
    });
    dispatcher.addEventListenerWithFixedPriority(mover, -2);
    return timeOperations([&game](int) { game.event(); });
}

// A chain of N nodes, one below the other, a listener on each: the top
// one's local z order changed, then an event (a figure a listener).
Costs chainMoved(int count) {
    Game game;
    Node* top = Node::create();
    game.stage()->addChild(top);
    Node* last = top;
    for (int i = 0; i < count; ++i) {
        game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), last);
        if (i + 1 == count) break;
        Node* next = Node::create();
        last->addChild(next);
        last = next;
    }
    return timeOperations([&game, top](int i) {
        top->setLocalZOrder(i % 2);
        game.event();
    });
}

// A node with one listener over N children without any: its local z
// order changed, then an event.
Costs parentOfQuietChildrenMoved(int count) {
    Game game;
    Node* parent = Node::create();
    game.stage()->addChild(parent);
    game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), parent);
    for (int i = 0; i < count; ++i) parent->addChild(Node::create());
    return timeOperations([&game, parent](int i) {
        parent->setLocalZOrder(i % 2);
        game.event();
    });
}

// N event dispatchers alive besides the game's: a node with a listener
// put on the stage and taken off again.
Costs nodeOnStageAmongDispatchers(int count) {
    Game game;
    std::vector<RefPtr<EventDispatcher>> dispatchers;
    for (int i = 0; i < count; ++i) {
        dispatchers.emplace_back(new EventDispatcher());
        dispatchers.back()->release();
    }
    game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), game.loose());
    return timeOperations([&game](int) {
        game.stage()->addChild(game.loose());
        game.stage()->removeChild(game.loose(), false);
    });
}

// N listeners tied to N running nodes, and beside them a protected node
// with a listener, drawn by N protected children of global z 0 to N - 1:
// the middle one's global z set above all the others and back (which moves
// where the protected node shows), then an event.
Costs rendererAmongMany(int count) {
    Game game;
    game.addNodes(count);
    for (Node* node : game.nodes()) game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), node);
    ProtectedNode* holder = ProtectedNode::create();
    game.stage()->addChild(holder);
    game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), holder);
    Node* moved = nullptr;
    for (int i = 0; i < count; ++i) {
        Node* renderer = Node::create();
        renderer->setGlobalZOrder(static_cast<float>(i));
        holder->addProtectedChild(renderer);
        if (i == count / 2) moved = renderer;
    }
    return timeOperations([&game, moved, count](int i) {
        moved->setGlobalZOrder(static_cast<float>(i % 2 == 1 ? count : count / 2));
        game.event();
    });
}

// N listeners tied to N nodes inside what `holder` draws, on the stage
// beside a node with a listener of its own; `move` changes where the holder's
// drawing stands (or which of its renderers shows), then an event.
Costs heldByAMovingNode(int count, Node* holder, void (*move)(Node* holder, int i)) {
    Game game;
    game.stage()->addChild(holder);
    game.addNodes(count, holder);
    for (Node* node : game.nodes()) game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), node);
    game.dispatcher().addEventListenerWithSceneGraphPriority(quietListener(), game.unrelated());
    return timeOperations([&game, holder, move](int i) {
        move(holder, i);
        game.event();
    });
}

float zInTurn(int i) { return i % 2 == 1 ? 5.0f : 0.0f; }

void moveGroup(Node* group, int i) { group->setGlobalZOrder(zInTurn(i)); }

// A render texture's pass stands where its sprite shows it.
Costs textureSpriteMoved(int count) {
    auto* texture = new RenderTexture();
    texture->autorelease();
    texture->setSprite(Sprite::create());
    return heldByAMovingNode(count, texture, [](Node* holder, int i) {
        static_cast<RenderTexture*>(holder)->getSprite()->setGlobalZOrder(zInTurn(i));
    });
}

Costs clippingNodeMoved(int count) { return heldByAMovingNode(count, ClippingNode::create(), moveGroup); }

Costs scrollViewMoved(int count) {
    ui::ScrollView* view = ui::ScrollView::create();
    view->setClippingEnabled(true);
    return heldByAMovingNode(count, view, moveGroup);
}

// An item whose selected image stands above its normal one, selected and
// unselected in turn: what it shows moves.
Costs itemImageShownInTurn(int count) {
    Sprite* selected = Sprite::create();
    selected->setGlobalZOrder(5);
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(), selected);
    return heldByAMovingNode(count, item, [](Node* holder, int i) {
        auto* shown = static_cast<MenuItemSprite*>(holder);
        if (i % 2 == 1) {
            shown->selected();
        } else {
            shown->unselected();
        }
    });
}

// ---- menus ----

// A menu of N items over each other on a running stage, each heard through
// an entry of its own where it shows, the middle one with a selected image
// that stands below its normal one, and a finger: `change` alters the
// menu, then a tap (began, moved, ended) on the front item, whose entry
// claims and swallows it.
Costs menuOfMany(int count, const std::function<void(Menu* menu, MenuItem* middle, int i)>& change) {
    Game game;
    Menu* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    game.stage()->addChild(menu);
    MenuItem* middle = nullptr;
    Sprite* selected = Sprite::create();
    selected->setGlobalZOrder(-5);
    for (int i = 0; i < count; ++i) {
        MenuItem* item = i == count / 2 ? MenuItemSprite::create(Sprite::create(), selected) : MenuItem::create();
        if (i == count / 2) middle = item;
        item->setContentSize(Size(10, 10));
        item->setPosition(Vec2(5, 5));
        menu->addChild(item);
    }
    const RefPtr<Touch> finger(new Touch());
    finger->release();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    return timeOperations([menu, middle, &finger, dispatcher, &change](int i) {
        change(menu, middle, i);
        for (auto code : {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED, EventTouch::EventCode::ENDED}) {
            finger->setTouchInfo(0, 5, 5);
            EventTouch event;
            event.setEventCode(code);
            event.setTouches({finger.get()});
            dispatcher->dispatchEvent(&event);
        }
    });
}

// An item added to the menu and taken out again.
Costs itemInAndOutOfAMenu(int count) {
    const RefPtr<MenuItem> added(MenuItem::create());
    return menuOfMany(count, [&added](Menu* menu, MenuItem*, int) {
        menu->addChild(added.get());
        menu->removeChild(added.get(), false);
    });
}

// The middle item selected and unselected in turn: where it shows, and its
// entry, move from among the others to behind them all and back.
Costs menuItemShownInTurn(int count) {
    return menuOfMany(count, [](Menu*, MenuItem* middle, int i) {
        if (i % 2 == 1) {
            middle->selected();
        } else {
            middle->unselected();
        }
    });
}

// Nothing changed: the tap alone.
Costs tapOnAMenu(int count) {
    return menuOfMany(count, [](Menu*, MenuItem*, int) {});
}

// ---- lists and pages ----

// A tap (began, then ended) at a point of the scene, through the director's
// dispatcher, as the window hands touches.
void tapAt(Touch* finger, const Vec2& point) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto code : {EventTouch::EventCode::BEGAN, EventTouch::EventCode::ENDED}) {
        finger->setTouchInfo(0, point.x, point.y);
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger});
        dispatcher->dispatchEvent(&event);
    }
}

ui::Layout* touchedLayout(const Size& size) {
    ui::Layout* layout = ui::Layout::create();
    layout->setContentSize(size);
    layout->setTouchEnabled(true);
    return layout;
}

// A list view of 300 x 400 of N touch-enabled 300 x 40 layouts on the
// running stage (under `holder` when given), shown from its top: the same
// ten items in view at every N; `change` alters the list, then a tap on
// item 0, which claims it.
Costs tapOnAList(int count, Node* holder, const std::function<void(ui::ListView*)>& change) {
    Game game;
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(Size(300, 400));
    for (int i = 0; i < count; ++i) list->pushBackCustomItem(touchedLayout(Size(300, 40)));
    if (holder) holder->addChild(list);
    game.stage()->addChild(holder ? holder : list);
    list->refreshView();
    list->jumpToTop();
    ui::Widget* first = list->getItem(0);
    const Vec2 point = first->convertToWorldSpace(Vec2(150, 20));
    const RefPtr<Touch> finger(new Touch());
    finger->release();
    return timeOperations([list, &finger, &point, &change](int) {
        change(list);
        tapAt(finger.get(), point);
    });
}

Costs tapOnListItem(int count) {
    return tapOnAList(count, nullptr, [](ui::ListView*) {});
}

Costs tapOnListItemUnderAClip(int count) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2::ZERO, Vec2(1000, 1000), Color4F::WHITE);
    return tapOnAList(count, ClippingNode::create(stencil), [](ui::ListView*) {});
}

Costs tapOnListItemAfterRefresh(int count) {
    return tapOnAList(count, nullptr, [](ui::ListView* list) { list->refreshView(); });
}

// A page view of 300 x 400 of N touch-enabled pages on the running stage,
// showing page 0; a tap on it, which it claims.
Costs tapOnAPage(int count) {
    Game game;
    ui::PageView* pages = ui::PageView::create();
    pages->setContentSize(Size(300, 400));
    for (int i = 0; i < count; ++i) pages->addPage(touchedLayout(Size(300, 400)));
    game.stage()->addChild(pages);
    const RefPtr<Touch> finger(new Touch());
    finger->release();
    return timeOperations([&finger](int) { tapAt(finger.get(), Vec2(150, 200)); });
}

// A menu of N items of 300 x 40 in a column, in a clipping scroll view of
// 300 x 400 shown from its top; a tap on item 0, at the top.
Costs tapOnAMenuInAScrollView(int count) {
    Game game;
    ui::ScrollView* view = ui::ScrollView::create();
    view->setClippingEnabled(true);
    view->setContentSize(Size(300, 400));
    view->setInnerContainerSize(Size(300, 40.0f * static_cast<float>(count)));
    Menu* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    for (int i = 0; i < count; ++i) {
        MenuItem* item = MenuItem::create();
        item->setAnchorPoint(Vec2::ZERO);
        item->setContentSize(Size(300, 40));
        item->setPosition(Vec2(0, 40.0f * static_cast<float>(count - 1 - i)));
        menu->addChild(item);
    }
    view->addChild(menu);
    game.stage()->addChild(view);
    view->jumpToTop();
    const RefPtr<Touch> finger(new Touch());
    finger->release();
    return timeOperations([&finger](int) { tapAt(finger.get(), Vec2(150, 380)); });
}

struct Row {
    const char* name;
    Costs (*round)(int count);
    // Whether an operation is a change and its event (else a figure a
    // listener of one operation on all).
    bool event = true;
    // Sizes of its own, whatever the command line gives (0: none), and
    // whether the figure is an operation's over the size.
    int small = 0;
    int large = 0;
    bool perItem = false;
};

const Row rows[] = {
    {"node in and out under unrelated parent", nodeUnderUnrelatedParent},
    {"one listener added to a node", listenerOnANode},
    {"one fixed-priority listener added", fixedListenerAdded},
    {"setPriority of one fixed", priorityOfOne},
    {"removeListeners(node), a listener", listenersOfOneNode, false},
    {"a listener out and in during a dispatch", listenerAgainInADispatch},
    {"chain's top moved, a listener", chainMoved, true, 90, 900, true},
    {"z of a node over quiet children", parentOfQuietChildrenMoved},
    {"node on and off stage, N dispatchers", nodeOnStageAmongDispatchers, false, 1000, 10000},
    {"global z of one renderer among N", rendererAmongMany},
    {"render texture's sprite z over N", textureSpriteMoved},
    {"clipping node's z over N", clippingNodeMoved},
    {"scroll view's z over N", scrollViewMoved},
    {"item's image shown in turn over N", itemImageShownInTurn},
    {"a tap on a menu of N items", tapOnAMenu, true, 1000, 10000},
    {"item in and out of a menu of N, a tap", itemInAndOutOfAMenu, true, 1000, 10000},
    {"menu item shown in turn among N, a tap", menuItemShownInTurn, true, 1000, 10000},
    {"a tap on item 0 of a list of N", tapOnListItem},
    {"a tap on item 0 of a list of N, clipped", tapOnListItemUnderAClip},
    {"refreshView, a tap on item 0 of N", tapOnListItemAfterRefresh},
    {"a tap on page 0 of N pages", tapOnAPage},
    {"a tap on menu item 0 of N, scrolled", tapOnAMenuInAScrollView, true, 1000, 10000},
};

} // namespace

int main(int argc, char** argv) {
    TwoSizes sizes;
    if (!readTwoSizes(argc, argv, sizes)) return 2;
    platform::keepFreedMemoryForReuse(); // as the client does
    TargetVerdict verdict;
    std::printf("%-40s %12s %12s %10s %14s\n", "change, then an event", "us at", "us at", "", "longest ms at");
    std::printf("%-40s %12d %12d %10s %14d\n", "", sizes.small, sizes.large, "", sizes.large);
    for (const Row& row : rows) {
        if (!std::strstr(row.name, sizes.word)) continue;
        const bool ownSizes = row.small > 0;
        const int small = ownSizes ? benchmode::count(row.small, 3) : sizes.small;
        const int large = ownSizes ? benchmode::count(row.large, 6) : sizes.large;
        double longest = 0;
        const BestCosts cost = bestTakingTurns(
            [&](int count) {
                const Costs costs = row.round(count);
                if (count == large) longest = std::max(longest, costs.longest);
                return costs.average * 1e6 / (row.perItem ? count : 1);
            },
            small, large, sizes.rounds);
        const double ratio = cost.many / cost.few;
        std::printf("%-40s %12.3f %12.3f   ratio %6.2f (target <= 1.5)", row.name, cost.few, cost.many, ratio);
        if (ownSizes) std::printf("   at %d and %d", small, large);
        verdict.atMost(ratio, 1.5);
        if (row.event) {
            std::printf("   longest %8.3f (target <= 5)", longest * 1e3);
            verdict.atMost(longest * 1e3, 5.0);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    verdict.print();
    return 0;
}
