// The order in which listeners hear an event, kept up to date change by
// change, against the drawing's own walk (node-tied listeners hear the
// front-most first: the reverse of the order the nodes draw in), on random
// trees of plain and protected nodes and changes; and the count of
// listeners below each node that tells the dispatcher what a change moves.
#include "DrawingWalk.h"

#include "2d/Node.h"
#include "2d/ProtectedNode.h"
#include "base/RefPtr.h"
#include "events/Event.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "math/Mat4.h"
#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace cocos2d;
using drawingwalk::drawn;
using drawingwalk::Recorded;

// ---- the drawing's own walk ----

// A node that dies as soon as the last holder lets go.
template <class Kind = Node>
RefPtr<Kind> newNode() {
    RefPtr<Kind> node(new Recorded<Kind>());
    node->release();
    return node;
}

// The places of the nodes that the stage's walk draws.
std::unordered_map<const Node*, size_t> drawingPlaces(Node* stage) {
    drawn.clear();
    stage->visit(nullptr, Mat4::IDENTITY, 0);
    std::unordered_map<const Node*, size_t> places;
    for (const Node* node : drawn) places.emplace(node, places.size());
    return places;
}

bool fixedBefore(const EventListener* a, const EventListener* b) {
    if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
    return a->getArrival() < b->getArrival();
}

// What the dispatcher promises: listeners of a negative priority, then the
// listeners of the drawn nodes, the higher global z where each shows first
// (a protected node's where the highest of its protected children stands),
// then the last drawn first, then the rest; listeners of nodes not drawn
// (off the stage) are paused.
std::vector<EventListener*> promisedOrder(Node* stage, const std::vector<EventListener*>& members) {
    const auto places = drawingPlaces(stage);
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> tied;
    for (EventListener* listener : members) {
        const Node* node = listener->getAssociatedNode();
        if (!node) fixed.push_back(listener);
        if (node && places.count(node)) tied.push_back(listener);
    }
    std::sort(fixed.begin(), fixed.end(), fixedBefore);
    std::sort(tied.begin(), tied.end(), [&places](EventListener* a, EventListener* b) {
        const Node* na = a->getAssociatedNode();
        const Node* nb = b->getAssociatedNode();
        const float za = drawingwalk::shownAt(na);
        const float zb = drawingwalk::shownAt(nb);
        if (za != zb) return za > zb;
        if (na != nb) return places.at(na) > places.at(nb);
        return a->getArrival() < b->getArrival();
    });
    const auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->getFixedPriority() >= 0; });
    std::vector<EventListener*> ordered(fixed.begin(), firstNonNegative);
    ordered.insert(ordered.end(), tied.begin(), tied.end());
    ordered.insert(ordered.end(), firstNonNegative, fixed.end());
    return ordered;
}

bool isProtectedChild(Node* node) {
    auto* parent = dynamic_cast<ProtectedNode*>(node->getParent());
    return parent && parent->getProtectedChildren().contains(node);
}

// ---- a random game: nodes on and off a running stage, listeners of "e" ----

// A list item that calls `entered` as it comes onto the stage.
class Item : public Recorded<ui::Widget> {
public:
    void onEnter() override {
        Recorded<ui::Widget>::onEnter();
        if (entered) entered();
    }
    std::function<void()> entered;
};

class RandomGame {
public:
    // With `lists`, list views join the game too (as big as every item they
    // get stays in view, and not clipping), with items put in at any place
    // and taken out, beside children that are no items.
    explicit RandomGame(unsigned seed, bool lists = false) : random_(seed), withLists_(lists) {
        stage_ = newNode();
        stage_->onEnter();
        nodes_.push_back(stage_);
    }
    ~RandomGame() {
        dispatcher_.removeAllEventListeners();
        stage_->onExit();
        stage_->cleanup();
    }

    // One change of the kinds a game makes, picked at random; its name.
    std::string change() {
        struct Kind {
            const char* name;
            void (RandomGame::*make)();
        };
        static const Kind kinds[] = {
            {"a node added", &RandomGame::addNode},
            {"a node moved", &RandomGame::moveNode},
            {"a node taken off the stage", &RandomGame::takeOffNode},
            {"a node removed with its listeners", &RandomGame::removeNode},
            {"a node let go", &RandomGame::dropNode},
            {"a local z order", &RandomGame::setLocalZOrder},
            {"a child reordered", &RandomGame::reorderChild},
            {"an order of arrival shared", &RandomGame::shareOrderOfArrival},
            {"a global z order", &RandomGame::setGlobalZOrder},
            {"a listener on a node", &RandomGame::addTiedListener},
            {"a listener at a fixed priority", &RandomGame::addFixedListener},
            {"a listener removed", &RandomGame::removeListener},
            {"a priority", &RandomGame::setPriority},
        };
        static const Kind listKinds[] = {
            {"a list view added", &RandomGame::addList},
            {"an item put in a list", &RandomGame::insertItem},
            {"an item put in a list", &RandomGame::insertItem},
            {"an item taken out of its list", &RandomGame::removeItem},
            {"a list's items all taken out", &RandomGame::removeAllItems},
        };
        const size_t count = std::size(kinds) + (withLists_ ? std::size(listKinds) : 0);
        const size_t picked = pick(count);
        const Kind& kind = picked < std::size(kinds) ? kinds[picked] : listKinds[picked - std::size(kinds)];
        (this->*kind.make)();
        return kind.name;
    }

    // The listeners that heard an event, and those that the drawing's walk
    // says should have, in their order.
    std::vector<int> heard() {
        heard_.clear();
        dispatcher_.dispatchCustomEvent("e");
        return heard_;
    }
    std::vector<int> expected() const {
        std::vector<EventListener*> members;
        for (const auto& listener : listeners_) {
            if (listener->isRegistered()) members.push_back(listener.get());
        }
        std::vector<int> names;
        for (EventListener* listener : promisedOrder(stage_.get(), members)) names.push_back(namesOf_.at(listener));
        return names;
    }

    // An event whose first handler makes `count` changes: the listeners
    // that heard it, and those of the order it began with that are still
    // there and not paused once the changes are made. (Nodes off the stage
    // stay off meanwhile: the paused listeners of one put on it would hear
    // the event where they stood when it began.)
    std::pair<std::vector<int>, std::vector<int>> heardWhileChanging(int count) {
        const std::vector<int> began = expected();
        auto* changer = EventListenerCustom::create("e", [this, count](EventCustom*) {
            dispatching_ = true;
            for (int i = 0; i < count; ++i) change();
            dispatching_ = false;
        });
        dispatcher_.addEventListenerWithFixedPriority(changer, -100);
        const std::vector<int> heardNow = heard();
        dispatcher_.removeEventListener(changer);
        std::vector<int> left;
        for (int name : began) {
            const EventListener* listener = listeners_[static_cast<size_t>(name)].get();
            if (listener->isRegistered() && !listener->isPaused()) left.push_back(name);
        }
        return {heardNow, left};
    }

private:
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    int z() { return static_cast<int>(pick(5)) - 2; }
    Node* anyNode() { return nodes_[pick(nodes_.size())].get(); }
    Node* nodeOnStage() {
        for (;;) {
            Node* node = anyNode();
            if (node->isRunning()) return node;
        }
    }
    // A node other than the stage, or null when there is none.
    Node* movableNode() {
        if (nodes_.size() < 2) return nullptr;
        return nodes_[1 + pick(nodes_.size() - 1)].get();
    }

    // As a protected child of a protected node half the time.
    void place(Node* node) {
        Node* parent = nodeOnStage();
        auto* holder = dynamic_cast<ProtectedNode*>(parent);
        if (holder && pick(2) == 0) {
            holder->addProtectedChild(node, z());
        } else {
            parent->addChild(node, z());
        }
    }
    static void detach(Node* node, bool cleanup) {
        if (isProtectedChild(node)) {
            static_cast<ProtectedNode*>(node->getParent())->removeProtectedChild(node, cleanup);
        } else {
            node->removeFromParentAndCleanup(cleanup);
        }
    }

    void addNode() {
        RefPtr<Node> node = pick(3) == 0 ? RefPtr<Node>(newNode<ProtectedNode>().get()) : newNode();
        place(node.get());
        nodes_.push_back(node);
    }
    void moveNode() {
        Node* node = movableNode();
        if (!node || (dispatching_ && !node->isRunning())) return;
        detach(node, false);
        place(node);
    }
    void takeOffNode() {
        if (Node* node = movableNode()) detach(node, false);
    }
    void removeNode() {
        if (Node* node = movableNode()) detach(node, true);
    }
    // Its children lose their parent with it.
    void dropNode() {
        if (nodes_.size() < 2) return;
        const size_t place = 1 + pick(nodes_.size() - 1);
        if (nodes_[place]->getParent()) return;
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(place));
    }
    void setLocalZOrder() {
        if (Node* node = movableNode()) node->setLocalZOrder(z());
    }
    void reorderChild() {
        Node* node = movableNode();
        if (!node || !node->getParent()) return;
        if (isProtectedChild(node)) {
            static_cast<ProtectedNode*>(node->getParent())->reorderProtectedChild(node, z());
        } else {
            node->getParent()->reorderChild(node, z());
        }
    }
    // Siblings of one order of arrival draw in the order they took their places.
    void shareOrderOfArrival() {
        if (Node* node = movableNode()) node->setOrderOfArrival(7);
    }
    void setGlobalZOrder() { anyNode()->setGlobalZOrder(static_cast<float>(pick(3)) - 1.0f); }
    void addTiedListener() {
        dispatcher_.addEventListenerWithSceneGraphPriority(newListener(), anyNode());
    }
    void addFixedListener() {
        dispatcher_.addEventListenerWithFixedPriority(newListener(), static_cast<int>(pick(7)) - 3);
    }
    void removeListener() {
        if (!listeners_.empty()) dispatcher_.removeEventListener(listeners_[pick(listeners_.size())].get());
    }
    void setPriority() {
        if (!listeners_.empty()) dispatcher_.setPriority(listeners_[pick(listeners_.size())].get(), z());
    }

    void addList() {
        RefPtr<ui::ListView> list(new Recorded<ui::ListView>());
        list->release();
        list->setClippingEnabled(false);
        list->setContentSize(Size(100000, 100000));
        place(list.get());
        nodes_.push_back(RefPtr<Node>(list.get()));
        lists_.push_back(list);
    }
    // A new item, or half the time an item made before, with what it holds
    // and the listeners there, taken from where it is; an event heard as
    // it enters, between its joining the list's container and its becoming
    // an item.
    void insertItem() {
        if (lists_.empty()) return;
        ui::ListView* list = lists_[pick(lists_.size())].get();
        RefPtr<Item> item;
        if (!items_.empty() && pick(2) == 0) {
            item = items_[pick(items_.size())];
            if (dispatching_ && !item->isRunning()) return; // as moveNode
            if (item->getParent()) detach(item.get(), false);
        } else {
            item = RefPtr<Item>(new Item());
            item->release();
            item->ignoreContentAdaptWithSize(false);
            item->setContentSize(Size(10, 10));
            item->setLocalZOrder(z());
            item->entered = [this] {
                if (!dispatching_) heard();
            };
            items_.push_back(item);
            nodes_.push_back(RefPtr<Node>(item.get()));
        }
        list->insertCustomItem(item.get(), static_cast<ssize_t>(pick(list->getItems().size() + 1)));
    }
    void removeItem() {
        if (lists_.empty()) return;
        ui::ListView* list = lists_[pick(lists_.size())].get();
        if (!list->getItems().empty()) list->removeItem(static_cast<ssize_t>(pick(list->getItems().size())));
    }
    void removeAllItems() {
        if (!lists_.empty() && pick(4) == 0) lists_[pick(lists_.size())]->removeAllItems();
    }

    EventListenerCustom* newListener() {
        const int name = static_cast<int>(namesOf_.size());
        RefPtr<EventListenerCustom> listener(
            EventListenerCustom::create("e", [this, name](EventCustom*) { heard_.push_back(name); }));
        namesOf_[listener.get()] = name;
        listeners_.push_back(listener);
        return listener.get();
    }

    std::mt19937 random_;
    bool withLists_;
    EventDispatcher dispatcher_;
    RefPtr<Node> stage_;
    std::vector<RefPtr<Node>> nodes_;
    std::vector<RefPtr<ui::ListView>> lists_;
    std::vector<RefPtr<Item>> items_;
    std::vector<RefPtr<EventListenerCustom>> listeners_;
    std::unordered_map<const EventListener*, int> namesOf_;
    std::vector<int> heard_;
    bool dispatching_ = false;
};

TEST(ListenerOrder, EveryEventHearsTheReverseOfTheDrawingWalk) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame game(seed);
        for (int step = 0; step < 150; ++step) {
            const std::string change = game.change();
            ASSERT_EQ(game.heard(), game.expected()) << "step " << step << ", after " << change;
        }
    }
}

// Inside list views too: a list's container draws its items in list order
// (whatever their local z, and wherever they were put in), then its other
// children.
TEST(ListenerOrder, ListsHearTheReverseOfTheirDrawing) {
    for (unsigned seed = 300; seed < 330; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame game(seed, true);
        for (int step = 0; step < 150; ++step) {
            const std::string change = game.change();
            ASSERT_EQ(game.heard(), game.expected()) << "step " << step << ", after " << change;
        }
        for (int step = 0; step < 20; ++step) {
            const auto [heard, left] = game.heardWhileChanging(1 + step % 5);
            ASSERT_EQ(heard, left) << "step " << step;
            ASSERT_EQ(game.heard(), game.expected()) << "step " << step << ", the event after";
        }
    }
}

// An item that hears an event as it enters, after it joined the list's
// container and before it became an item, is heard where it is drawn once
// it is one (in list order, before the child that is no item).
TEST(ListenerOrder, AnItemHeardBeforeItBecameOne) {
    RefPtr<Node> stage = newNode();
    stage->onEnter();
    RefPtr<ui::ListView> list(new Recorded<ui::ListView>());
    list->release();
    list->setClippingEnabled(false);
    list->setContentSize(Size(1000, 1000));
    stage->addChild(list.get());
    std::vector<RefPtr<Item>> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(RefPtr<Item>(new Item()));
        nodes.back()->release();
        nodes.back()->ignoreContentAdaptWithSize(false);
        nodes.back()->setContentSize(Size(10, 10));
    }
    list->pushBackCustomItem(nodes[0].get());
    list->pushBackCustomItem(nodes[1].get());
    list->addChild(nodes[3].get(), -1);
    EventDispatcher dispatcher;
    std::vector<EventListener*> members;
    std::vector<const Node*> heard;
    for (const RefPtr<Item>& node : nodes) {
        auto* listener =
            EventListenerCustom::create("e", [&heard, at = node.get()](EventCustom*) { heard.push_back(at); });
        dispatcher.addEventListenerWithSceneGraphPriority(listener, node.get());
        members.push_back(listener);
    }
    nodes[2]->entered = [&dispatcher] { dispatcher.dispatchCustomEvent("e"); };
    list->insertCustomItem(nodes[2].get(), 1);
    heard.clear();
    dispatcher.dispatchCustomEvent("e");
    std::vector<const Node*> expected;
    for (EventListener* listener : promisedOrder(stage.get(), members)) {
        expected.push_back(listener->getAssociatedNode());
    }
    EXPECT_EQ(heard, (std::vector<const Node*>{nodes[3].get(), nodes[1].get(), nodes[2].get(), nodes[0].get()}));
    EXPECT_EQ(heard, expected);
    dispatcher.removeAllEventListeners();
    stage->onExit();
    stage->cleanup();
}

// Several changes before an event, each moving what the last one placed.
TEST(ListenerOrder, ChangesPiledUpBeforeAnEvent) {
    for (unsigned seed = 100; seed < 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame game(seed);
        for (int step = 0; step < 40; ++step) {
            for (int i = 0; i < 6; ++i) game.change();
            ASSERT_EQ(game.heard(), game.expected()) << "step " << step;
        }
    }
}

// A dispatch hears the order it began with, less the listeners removed or
// paused meanwhile, whatever its handlers change; the next event hears the
// new order.
TEST(ListenerOrder, ChangesDuringADispatchLeaveItsOrderWhole) {
    for (unsigned seed = 200; seed < 230; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame game(seed);
        for (int step = 0; step < 60; ++step) {
            game.change();
            const auto [heard, left] = game.heardWhileChanging(1 + step % 5);
            ASSERT_EQ(heard, left) << "step " << step;
            ASSERT_EQ(game.heard(), game.expected()) << "step " << step << ", the event after";
        }
    }
}

// The orders that once differed from the drawing, each beside the walk.
TEST(ListenerOrder, SharedArrivalsAndProtectedChildrenAsDrawn) {
    struct Case {
        const char* name;
        // Builds children under the parent, the order given to them by name.
        std::function<void(ProtectedNode* parent, const std::vector<Node*>& kids)> build;
    };
    const Case cases[] = {
        {"siblings of one z order given one order of arrival, added last made first",
         [](ProtectedNode* parent, const std::vector<Node*>& kids) {
             for (size_t i = kids.size(); i > 0; --i) parent->addChild(kids[i - 1], 1);
             for (Node* kid : kids) kid->setOrderOfArrival(7);
         }},
        {"protected children of z 1 and -2 around plain ones of z 0 and -1",
         [](ProtectedNode* parent, const std::vector<Node*>& kids) {
             parent->addProtectedChild(kids[0], 1);
             parent->addChild(kids[1], 0);
             parent->addProtectedChild(kids[2], -2);
             parent->addChild(kids[3], -1);
             parent->addProtectedChild(kids[4], 0);
             parent->addChild(kids[5], -3);
         }},
        {"a protected child given its z order by its own setter",
         [](ProtectedNode* parent, const std::vector<Node*>& kids) {
             for (Node* kid : kids) parent->addProtectedChild(kid, 0);
             kids[0]->setLocalZOrder(2);
             kids[5]->setLocalZOrder(-1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> stage = newNode();
        stage->onEnter();
        RefPtr<ProtectedNode> parent = newNode<ProtectedNode>();
        stage->addChild(parent.get());
        std::vector<RefPtr<Node>> held;
        std::vector<Node*> kids;
        for (int i = 0; i < 6; ++i) {
            held.push_back(newNode());
            kids.push_back(held.back().get());
        }
        c.build(parent.get(), kids);
        EventDispatcher dispatcher;
        std::vector<EventListener*> members;
        std::vector<const Node*> heard;
        for (Node* node : std::vector<Node*>{stage.get(), parent.get(), kids[0], kids[1], kids[2], kids[3], kids[4],
                                             kids[5]}) {
            auto* listener = EventListenerCustom::create("e", [&heard, node](EventCustom*) { heard.push_back(node); });
            dispatcher.addEventListenerWithSceneGraphPriority(listener, node);
            members.push_back(listener);
        }
        dispatcher.dispatchCustomEvent("e");
        std::vector<const Node*> expected;
        for (EventListener* listener : promisedOrder(stage.get(), members)) {
            expected.push_back(listener->getAssociatedNode());
        }
        EXPECT_EQ(heard, expected);
        dispatcher.removeAllEventListeners();
        stage->onExit();
        stage->cleanup();
    }
}

// ---- the count of listeners below each node ----

TEST(ListenersBelow, TheCountFollowsListenersAndTheTree) {
    EventDispatcher first;
    EventDispatcher second;
    RefPtr<Node> root = newNode();
    RefPtr<Node> branch = newNode();
    RefPtr<Node> leaf = newNode();
    root->addChild(branch.get());
    branch->addChild(leaf.get());
    const auto listener = [] { return EventListenerCustom::create("e", [](EventCustom*) {}); };
    first.addEventListenerWithSceneGraphPriority(listener(), leaf.get());
    second.addEventListenerWithSceneGraphPriority(listener(), leaf.get());
    first.addEventListenerWithSceneGraphPriority(listener(), branch.get());
    first.addEventListenerWithFixedPriority(listener(), 1);
    const auto counts = [&] {
        return std::vector<size_t>{root->getListenersBelow(), branch->getListenersBelow(), leaf->getListenersBelow()};
    };
    EXPECT_EQ(counts(), (std::vector<size_t>{3, 3, 2}));

    leaf->removeFromParentAndCleanup(false);
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 1, 2}));
    root->addChild(leaf.get());
    EXPECT_EQ(counts(), (std::vector<size_t>{3, 1, 2}));
    second.removeEventListenersForTarget(leaf.get());
    EXPECT_EQ(counts(), (std::vector<size_t>{2, 1, 1}));

    // A node that names a parent without being its child, with a child of
    // its own that has a listener: when it dies, its parent loses the count.
    RefPtr<Node> fostered = newNode();
    RefPtr<Node> kid = newNode();
    fostered->addChild(kid.get());
    first.addEventListenerWithSceneGraphPriority(listener(), kid.get());
    fostered->setParent(leaf.get());
    EXPECT_EQ(counts(), (std::vector<size_t>{3, 1, 2}));
    fostered = nullptr;
    EXPECT_EQ(counts(), (std::vector<size_t>{2, 1, 1}));
    EXPECT_EQ(kid->getParent(), nullptr);
    EXPECT_EQ(kid->getListenersBelow(), 1u);

    root->removeChild(branch.get()); // with cleanup: its listener goes
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 0, 1}));
    first.removeAllEventListeners();
    EXPECT_EQ(counts(), (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(kid->getListenersBelow(), 0u);
}

} // namespace
