#include "events/ListenerOrder.h"

#include "2d/Node.h"
#include "events/EventListener.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>

namespace cocos2d {

namespace {

enum class Band { kNegativeFixed, kTiedToNode, kFixed };

Band bandOf(const EventListener* listener) {
    if (listener->listing().node) return Band::kTiedToNode;
    return listener->getFixedPriority() < 0 ? Band::kNegativeFixed : Band::kFixed;
}

// Whether node `a` is drawn after node `b`, another node: the deeper climbs
// to the other's level (each knows its own), then both to where they meet
// or part, without walking anything else.
bool drawnLater(const Node* a, const Node* b) {
    size_t depthA = a->getListenedDepth();
    size_t depthB = b->getListenedDepth();
    const Node* belowA = nullptr;
    const Node* belowB = nullptr;
    for (; depthA > depthB; --depthA) {
        belowA = a;
        a = a->getParent();
    }
    for (; depthB > depthA; --depthB) {
        belowB = b;
        b = b->getParent();
    }
    // One node holds the other: what hangs from a child drawn before the
    // holder is drawn before it, the rest after it.
    if (a == b) return belowA ? a->drawSlotOf(belowA) > 0 : b->drawSlotOf(belowB) < 0;
    while (a->getParent() != b->getParent()) {
        a = a->getParent();
        b = b->getParent();
    }
    const Node* parent = a->getParent();
    if (!parent) return std::greater<const Node*>()(a, b); // trees apart
    return parent->drawsChildBefore(b, a);
}

// ---- ranks in the drawing order, for many listeners at once ----

// The nodes of the listeners and the nodes above them, each with the ones
// below it among them, numbered in the order they are drawn.
class DrawingRanks {
public:
    explicit DrawingRanks(const std::vector<const Node*>& nodes) {
        places_.reserve(nodes.size() * 2);
        for (const Node* node : nodes) join(node);
        // Trees apart: the one at the higher address is drawn later.
        std::sort(roots_.begin(), roots_.end());
        for (const Node* root : roots_) number(root);
    }

    size_t rankOf(const Node* node) const { return places_.at(node).rank; }

private:
    struct Place {
        const Node* firstBelow = nullptr;
        const Node* nextSibling = nullptr;
        size_t rank = 0;
    };

    // Links the node and the nodes above it that are not linked yet.
    void join(const Node* node) {
        const Node* below = nullptr;
        for (const Node* at = node; at; at = at->getParent()) {
            const auto [entry, fresh] = places_.try_emplace(at);
            if (below) {
                places_[below].nextSibling = entry->second.firstBelow;
                entry->second.firstBelow = below;
            }
            if (!fresh) return;
            if (!at->getParent()) roots_.push_back(at);
            below = at;
        }
    }

    // Numbers the tree from `root` in drawing order, without recursion: a
    // node's place on the stack stands for "number it" once its children
    // drawn before it are done.
    void number(const Node* root) {
        struct Step {
            const Node* node;
            bool expanded;
        };
        std::vector<Step> steps{{root, false}};
        std::vector<const Node*> children;
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            if (step.expanded) {
                places_[step.node].rank = next_++;
                continue;
            }
            children.clear();
            for (const Node* child = places_[step.node].firstBelow; child; child = places_[child].nextSibling) {
                children.push_back(child);
            }
            std::sort(children.begin(), children.end(),
                      [parent = step.node](const Node* a, const Node* b) { return parent->drawsChildBefore(a, b); });
            const auto after = std::find_if(children.begin(), children.end(),
                                            [parent = step.node](const Node* c) { return parent->drawSlotOf(c) > 0; });
            for (auto it = children.rbegin(); it != std::make_reverse_iterator(after); ++it) steps.push_back({*it, false});
            steps.push_back({step.node, true});
            for (auto it = std::make_reverse_iterator(after); it != children.rend(); ++it) steps.push_back({*it, false});
        }
    }

    std::unordered_map<const Node*, Place> places_;
    std::vector<const Node*> roots_;
    size_t next_ = 0;
};

bool fixedBefore(const EventListener* a, const EventListener* b) {
    if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
    return a->getArrival() < b->getArrival();
}

} // namespace

bool HearsBefore::operator()(const EventListener* a, const EventListener* b) const {
    const Band band = bandOf(a);
    if (band != bandOf(b)) return band < bandOf(b);
    if (band != Band::kTiedToNode) return fixedBefore(a, b);
    const Node* nodeA = a->listing().node;
    const Node* nodeB = b->listing().node;
    if (nodeA->getGlobalZOrder() != nodeB->getGlobalZOrder()) return nodeA->getGlobalZOrder() > nodeB->getGlobalZOrder();
    if (nodeA != nodeB) return drawnLater(nodeA, nodeB);
    return a->getArrival() < b->getArrival();
}

std::vector<EventListener*> inHearingOrder(const std::vector<EventListener*>& listeners) {
    std::vector<EventListener*> fixed;
    struct Tied {
        float globalZOrder;
        size_t rank;
        EventListener* listener;
    };
    std::vector<Tied> tied;
    std::vector<const Node*> nodes;
    for (EventListener* listener : listeners) {
        if (const Node* node = listener->listing().node) {
            nodes.push_back(node);
        } else {
            fixed.push_back(listener);
        }
    }
    std::sort(fixed.begin(), fixed.end(), fixedBefore);
    const DrawingRanks ranks(nodes);
    for (EventListener* listener : listeners) {
        const Node* node = listener->listing().node;
        if (node) tied.push_back({node->getGlobalZOrder(), ranks.rankOf(node), listener});
    }
    std::sort(tied.begin(), tied.end(), [](const Tied& a, const Tied& b) {
        if (a.globalZOrder != b.globalZOrder) return a.globalZOrder > b.globalZOrder;
        if (a.rank != b.rank) return a.rank > b.rank;
        return a.listener->getArrival() < b.listener->getArrival();
    });
    const auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->getFixedPriority() >= 0; });
    std::vector<EventListener*> ordered(fixed.begin(), firstNonNegative);
    for (const Tied& entry : tied) ordered.push_back(entry.listener);
    ordered.insert(ordered.end(), firstNonNegative, fixed.end());
    return ordered;
}

// ---- the shared tree ----

namespace {

// Random priorities keep the tree balanced whatever the order of changes.
uint32_t nextPriority() {
    static uint32_t state = 0x9e3779b9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

ListenerOrder::ListenerOrder(const ListenerOrder& other) : root_(other.root_) {
    if (root_) ++root_->holders;
}

ListenerOrder& ListenerOrder::operator=(const ListenerOrder& other) {
    if (other.root_) ++other.root_->holders;
    letGo(root_);
    root_ = other.root_;
    return *this;
}

ListenerOrder::~ListenerOrder() { letGo(root_); }

void ListenerOrder::clear() {
    letGo(root_);
    root_ = nullptr;
}

// Drops one holder of the tree; what no one else holds goes, without recursion.
void ListenerOrder::letGo(TreeNode* tree) {
    if (!tree || tree->holders > 1) {
        if (tree) --tree->holders;
        return;
    }
    std::vector<TreeNode*> pending{tree};
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        if (--node->holders > 0) continue;
        if (node->left) pending.push_back(node->left);
        if (node->right) pending.push_back(node->right);
        delete node;
    }
}

// A node that this tree alone holds, with the same content: a shared one is
// copied (its children then have one holder more) and let go of.
ListenerOrder::TreeNode* ListenerOrder::unshared(TreeNode* node) {
    if (node->holders == 1) return node;
    auto* copy = new TreeNode{node->listener, node->left, node->right, node->priority, 1};
    if (copy->left) ++copy->left->holders;
    if (copy->right) ++copy->right->holders;
    --node->holders;
    return copy;
}

// The functions below take over the holding of the trees they are given and
// hand over that of the trees they give back.

ListenerOrder::TreeNode* ListenerOrder::inserted(TreeNode* tree, TreeNode* fresh) {
    if (!tree) return fresh;
    if (fresh->priority > tree->priority) {
        split(tree, fresh->listener, fresh->left, fresh->right);
        return fresh;
    }
    tree = unshared(tree);
    if (HearsBefore()(fresh->listener, tree->listener)) {
        tree->left = inserted(tree->left, fresh);
    } else {
        tree->right = inserted(tree->right, fresh);
    }
    return tree;
}

void ListenerOrder::split(TreeNode* tree, const EventListener* key, TreeNode*& before, TreeNode*& after) {
    if (!tree) {
        before = after = nullptr;
        return;
    }
    tree = unshared(tree);
    if (HearsBefore()(tree->listener, key)) {
        split(tree->right, key, tree->right, after);
        before = tree;
    } else {
        split(tree->left, key, before, tree->left);
        after = tree;
    }
}

ListenerOrder::TreeNode* ListenerOrder::erased(TreeNode* tree, const EventListener* key, bool& found) {
    if (!tree) return nullptr;
    if (tree->listener == key) {
        found = true;
        TreeNode* before = tree->left;
        TreeNode* after = tree->right;
        if (tree->holders == 1) {
            delete tree;
        } else {
            if (before) ++before->holders;
            if (after) ++after->holders;
            --tree->holders;
        }
        return merged(before, after);
    }
    tree = unshared(tree);
    if (HearsBefore()(key, tree->listener)) {
        tree->left = erased(tree->left, key, found);
    } else {
        tree->right = erased(tree->right, key, found);
    }
    return tree;
}

ListenerOrder::TreeNode* ListenerOrder::merged(TreeNode* before, TreeNode* after) {
    if (!before) return after;
    if (!after) return before;
    if (before->priority > after->priority) {
        before = unshared(before);
        before->right = merged(before->right, after);
        return before;
    }
    after = unshared(after);
    after->left = merged(before, after->left);
    return after;
}

void ListenerOrder::insert(EventListener* listener) {
    root_ = inserted(root_, new TreeNode{listener, nullptr, nullptr, nextPriority(), 1});
}

bool ListenerOrder::erase(EventListener* listener) {
    bool found = false;
    root_ = erased(root_, listener, found);
    return found;
}

// The tree of the listeners in order, made in one pass: each new node goes
// at the right end, above the nodes there of a lower priority.
void ListenerOrder::assign(const std::vector<EventListener*>& inOrder) {
    clear();
    std::vector<TreeNode*> rightEdge;
    for (EventListener* listener : inOrder) {
        auto* node = new TreeNode{listener, nullptr, nullptr, nextPriority(), 1};
        TreeNode* below = nullptr;
        while (!rightEdge.empty() && rightEdge.back()->priority < node->priority) {
            below = rightEdge.back();
            rightEdge.pop_back();
        }
        node->left = below;
        if (!rightEdge.empty()) rightEdge.back()->right = node;
        rightEdge.push_back(node);
    }
    root_ = rightEdge.empty() ? nullptr : rightEdge.front();
}

} // namespace cocos2d
