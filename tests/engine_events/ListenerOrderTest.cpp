// The order in which listeners hear an event, kept up to date change by
// change, against the order the dispatcher used to sort in whole before an
// event (kept below as it was), on random trees and changes; and the count
// of listeners below each node that tells the dispatcher what a change moves.
#include "2d/Node.h"
#include "base/RefPtr.h"
#include "events/Event.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace cocos2d;

// ---- the order as it was sorted in whole ----

void numberInDrawingOrder(Node* node, std::unordered_map<Node*, size_t>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children.at(i), order);
    }
    order[node] = order.size();
    for (; i < children.size(); ++i) numberInDrawingOrder(children.at(i), order);
}

Node* rootOf(Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

bool fixedBefore(const EventListener* a, const EventListener* b) {
    if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
    return a->getArrival() < b->getArrival();
}

void sortFrontMostFirst(std::vector<EventListener*>& listeners) {
    std::unordered_map<Node*, size_t> order;
    for (EventListener* listener : listeners) {
        Node* root = rootOf(listener->getAssociatedNode());
        if (!order.count(root)) numberInDrawingOrder(root, order);
    }
    std::stable_sort(listeners.begin(), listeners.end(), [&order](EventListener* a, EventListener* b) {
        Node* na = a->getAssociatedNode();
        Node* nb = b->getAssociatedNode();
        if (na->getGlobalZOrder() != nb->getGlobalZOrder()) return na->getGlobalZOrder() > nb->getGlobalZOrder();
        if (na != nb) return order[na] > order[nb];
        return a->getArrival() < b->getArrival();
    });
}

std::vector<EventListener*> sortedInWhole(const std::vector<EventListener*>& members) {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> tied;
    for (EventListener* listener : members) (listener->getAssociatedNode() ? tied : fixed).push_back(listener);
    std::sort(fixed.begin(), fixed.end(), fixedBefore);
    if (!tied.empty()) sortFrontMostFirst(tied);
    const auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->getFixedPriority() >= 0; });
    std::vector<EventListener*> sorted(fixed.begin(), firstNonNegative);
    sorted.insert(sorted.end(), tied.begin(), tied.end());
    sorted.insert(sorted.end(), firstNonNegative, fixed.end());
    return sorted;
}

// A node that dies as soon as the last holder lets go.
RefPtr<Node> newNode() {
    RefPtr<Node> node(new Node());
    node->release();
    return node;
}

// ---- a random game: nodes on and off a running stage, listeners of "e" ----

class RandomGame {
public:
    explicit RandomGame(unsigned seed) : random_(seed) {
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
            {"a global z order", &RandomGame::setGlobalZOrder},
            {"a listener on a node", &RandomGame::addTiedListener},
            {"a listener at a fixed priority", &RandomGame::addFixedListener},
            {"a listener removed", &RandomGame::removeListener},
            {"a priority", &RandomGame::setPriority},
        };
        const Kind& kind = kinds[pick(std::size(kinds))];
        (this->*kind.make)();
        return kind.name;
    }

    // The listeners that heard an event, and those that the order sorted in
    // whole would have called, in their order.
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
        for (EventListener* listener : sortedInWhole(members)) {
            if (!listener->isPaused()) names.push_back(namesOf_.at(listener));
        }
        return names;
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

    void addNode() {
        RefPtr<Node> node = newNode();
        nodeOnStage()->addChild(node.get(), z());
        nodes_.push_back(node);
    }
    void moveNode() {
        Node* node = movableNode();
        if (!node) return;
        node->removeFromParentAndCleanup(false);
        nodeOnStage()->addChild(node, z());
    }
    void takeOffNode() {
        if (Node* node = movableNode()) node->removeFromParentAndCleanup(false);
    }
    void removeNode() {
        if (Node* node = movableNode()) node->removeFromParent();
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
        if (node && node->getParent()) node->getParent()->reorderChild(node, z());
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

    EventListenerCustom* newListener() {
        const int name = static_cast<int>(namesOf_.size());
        RefPtr<EventListenerCustom> listener(
            EventListenerCustom::create("e", [this, name](EventCustom*) { heard_.push_back(name); }));
        namesOf_[listener.get()] = name;
        listeners_.push_back(listener);
        return listener.get();
    }

    std::mt19937 random_;
    EventDispatcher dispatcher_;
    RefPtr<Node> stage_;
    std::vector<RefPtr<Node>> nodes_;
    std::vector<RefPtr<EventListenerCustom>> listeners_;
    std::unordered_map<const EventListener*, int> namesOf_;
    std::vector<int> heard_;
};

TEST(ListenerOrder, EveryEventHearsTheOrderSortedInWhole) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomGame game(seed);
        for (int step = 0; step < 150; ++step) {
            const std::string change = game.change();
            ASSERT_EQ(game.heard(), game.expected()) << "step " << step << ", after " << change;
        }
    }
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
