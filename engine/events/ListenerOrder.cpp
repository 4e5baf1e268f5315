#include "events/ListenerOrder.h"

#include "2d/Node.h"
#include "events/EventListener.h"

#include <algorithm>
#include <cstdint>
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

using DrawingGroup = Node::DrawingGroup;

// Whether `node`'s own drawing is inside the group that `holder` (the node
// itself or one above it) forms.
bool groups(const Node* holder, const Node* node) {
    switch (holder->getDrawingGroup()) {
    case DrawingGroup::kNone: return false;
    case DrawingGroup::kAfter: return holder != node;
    case DrawingGroup::kAround:
    case DrawingGroup::kBatch: break;
    }
    return true;
}

// Whether the group around `node`, a node's own drawing or any group that
// stands below it, is a batch: the global z of what it holds counts not.
bool inBatch(const Node* node) {
    for (const Node* at = node->getParent(); at; at = at->getParent()) {
        if (at->getDrawingGroup() != DrawingGroup::kNone) return at->getDrawingGroup() == DrawingGroup::kBatch;
    }
    return false;
}

// One of the two nodes compared, climbing to where they meet: the node
// reached, the one below it on the way, and the highest group on the way
// that holds the node compared.
struct Climb {
    explicit Climb(const Node* start) : start(start), at(start) {}
    void up() {
        top();
        below = at;
        at = at->getParent();
    }
    void top() {
        if (groups(at, start)) group = at;
    }
    // The global z of what stands for the node compared in the group both
    // are in: the highest group below that holds it, else its own drawing,
    // each as queued where it shows (see Node::getStandingGlobalZ).
    float standingZ() const { return group ? group->getStandingGlobalZ() : start->getShownGlobalZ(); }

    const Node* start;
    const Node* at;
    const Node* below = nullptr;
    const Node* group = nullptr;
};

// Whether node `a` is drawn after node `b`, another node, as the renderer
// orders the frame: in the innermost group that holds both, what stands
// for each (the node itself, or the highest group below that holds it)
// goes by the global z where it shows (a node drawn by renderers of its
// own where they draw, a render texture's pass where its sprite draws),
// then by the order the tree draws in. The deeper
// node climbs to the other's level (each knows its own), then both to where
// they meet or part, without walking anything else.
bool drawnLater(const Node* a, const Node* b) {
    size_t depthA = a->getListenedDepth();
    size_t depthB = b->getListenedDepth();
    Climb sideA(a);
    Climb sideB(b);
    for (; depthA > depthB; --depthA) sideA.up();
    for (; depthB > depthA; --depthB) sideB.up();
    while (sideA.at != sideB.at && sideA.at->getParent() != sideB.at->getParent()) {
        sideA.up();
        sideB.up();
    }
    if (sideA.at != sideB.at && sideA.at->getParent()) {
        sideA.up();
        sideB.up();
    }
    // Both climbed to the node where they meet, or to the roots of trees apart.
    const Node* meeting = sideA.at == sideB.at ? sideA.at : nullptr;
    if (!meeting) {
        sideA.top();
        sideB.top();
    }
    bool sharedGroup = false;
    if (meeting) {
        const bool holdsA = groups(meeting, a);
        const bool holdsB = groups(meeting, b);
        // A pass right after the drawing of the node that begins it.
        if (holdsA != holdsB) return holdsA;
        sharedGroup = holdsA;
    }
    const float zA = sideA.standingZ();
    const float zB = sideB.standingZ();
    if (zA != zB) {
        const bool batch = sharedGroup ? meeting->getDrawingGroup() == DrawingGroup::kBatch
                                       : meeting && inBatch(meeting);
        if (!batch) return zA > zB;
    }
    if (!meeting) return std::greater<const Node*>()(sideA.at, sideB.at); // trees apart
    // One node holds the other: what hangs from a child drawn before the
    // holder is drawn before it, the rest after it.
    if (!sideA.below) return meeting->drawSlotOf(sideB.below) < 0;
    if (!sideB.below) return meeting->drawSlotOf(sideA.below) > 0;
    return meeting->drawsChildBefore(sideB.below, sideA.below);
}

// ---- ranks in the drawing order, for many listeners at once ----

// The nodes of the listeners and the nodes above them, each with the ones
// below it among them, numbered in the order the renderer draws them: each
// group's drawing in the tree's order, then put in the order of the global z
// where each shows (keeping that order among equals), as the renderer's
// queues do.
class DrawingRanks {
public:
    explicit DrawingRanks(const std::vector<const Node*>& nodes) {
        places_.reserve(nodes.size() * 2);
        for (const Node* node : nodes) join(node);
        // Trees apart: the one at the higher address is drawn later.
        std::sort(roots_.begin(), roots_.end());
        groups_.emplace_back();
        groups_.front().entries.reserve(places_.size());
        for (const Node* root : roots_) walk(root);
        number();
    }

    size_t rankOf(const Node* node) const { return places_.at(node).rank; }

private:
    struct Place {
        const Node* firstBelow = nullptr;
        const Node* nextSibling = nullptr;
        size_t rank = 0;
    };
    // A node's own drawing, or a group of the drawing (its number among groups_).
    struct Entry {
        float order;
        const Node* node;
        size_t group;
    };
    struct Group {
        std::vector<Entry> entries;
        bool batch = false;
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

    // Walks the tree from `root` in drawing order, without recursion, and
    // puts each node's drawing in the group it is drawn in. The steps on the
    // stack: visit a node (its children drawn before it are done then), put
    // its own drawing, open or close its group.
    void walk(const Node* root) {
        enum class Do { kVisit, kDraw, kOpen, kClose };
        struct Step {
            const Node* node;
            Do what;
        };
        std::vector<Step> steps{{root, Do::kVisit}};
        std::vector<size_t> open{0};
        std::vector<const Node*> children;
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            switch (step.what) {
            case Do::kDraw: add(open.back(), step.node, step.node->getShownGlobalZ(), kNoGroup); continue;
            case Do::kOpen: open.push_back(opened(open.back(), step.node)); continue;
            case Do::kClose: open.pop_back(); continue;
            case Do::kVisit: break;
            }
            const Node* node = step.node;
            const DrawingGroup group = node->getDrawingGroup();
            if (group != DrawingGroup::kNone) steps.push_back({node, Do::kClose});
            sortedChildren(node, children);
            const auto after = std::find_if(children.begin(), children.end(),
                                            [node](const Node* c) { return node->drawSlotOf(c) > 0; });
            for (auto it = children.rbegin(); it != std::make_reverse_iterator(after); ++it) steps.push_back({*it, Do::kVisit});
            if (group == DrawingGroup::kAfter) steps.push_back({node, Do::kOpen});
            steps.push_back({node, Do::kDraw});
            for (auto it = std::make_reverse_iterator(after); it != children.rend(); ++it) steps.push_back({*it, Do::kVisit});
            if (group == DrawingGroup::kAround || group == DrawingGroup::kBatch) steps.push_back({node, Do::kOpen});
        }
    }

    void sortedChildren(const Node* node, std::vector<const Node*>& children) const {
        children.clear();
        for (const Node* child = places_.at(node).firstBelow; child; child = places_.at(child).nextSibling) {
            children.push_back(child);
        }
        std::sort(children.begin(), children.end(),
                  [node](const Node* a, const Node* b) { return node->drawsChildBefore(a, b); });
    }

    // A node's own drawing, or the group it opens, standing at `globalZ`.
    void add(size_t group, const Node* node, float globalZ, size_t inner) {
        groups_[group].entries.push_back({groups_[group].batch ? 0.0f : globalZ, node, inner});
    }

    // The group that `node` opens inside `outer`.
    size_t opened(size_t outer, const Node* node) {
        const size_t inner = groups_.size();
        groups_.emplace_back();
        groups_.back().batch = node->getDrawingGroup() == DrawingGroup::kBatch;
        add(outer, node, node->getStandingGlobalZ(), inner);
        return inner;
    }

    // Ranks the nodes in the order the groups run, each put in order first.
    void number() {
        const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
        for (Group& group : groups_) {
            if (!std::is_sorted(group.entries.begin(), group.entries.end(), byOrder)) {
                std::stable_sort(group.entries.begin(), group.entries.end(), byOrder);
            }
        }
        struct Running {
            size_t group;
            size_t next;
        };
        std::vector<Running> running{{0, 0}};
        size_t rank = 0;
        while (!running.empty()) {
            Running& at = running.back();
            const std::vector<Entry>& entries = groups_[at.group].entries;
            if (at.next == entries.size()) {
                running.pop_back();
                continue;
            }
            const Entry& entry = entries[at.next++];
            if (entry.group == kNoGroup) {
                places_[entry.node].rank = rank++;
            } else {
                running.push_back({entry.group, 0});
            }
        }
    }

    static constexpr size_t kNoGroup = SIZE_MAX;
    std::unordered_map<const Node*, Place> places_;
    std::vector<const Node*> roots_;
    std::vector<Group> groups_;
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
    if (nodeA != nodeB) return drawnLater(nodeA, nodeB);
    return a->getArrival() < b->getArrival();
}

std::vector<EventListener*> inHearingOrder(const std::vector<EventListener*>& listeners) {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> tied;
    std::vector<const Node*> nodes;
    for (EventListener* listener : listeners) {
        if (const Node* node = listener->listing().node) {
            nodes.push_back(node);
            tied.push_back(listener);
        } else {
            fixed.push_back(listener);
        }
    }
    std::sort(fixed.begin(), fixed.end(), fixedBefore);
    const DrawingRanks ranks(nodes);
    std::vector<std::pair<size_t, EventListener*>> ranked;
    ranked.reserve(tied.size());
    for (EventListener* listener : tied) ranked.emplace_back(ranks.rankOf(listener->listing().node), listener);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->getArrival() < b.second->getArrival();
    });
    const auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->getFixedPriority() >= 0; });
    std::vector<EventListener*> ordered(fixed.begin(), firstNonNegative);
    for (const auto& entry : ranked) ordered.push_back(entry.second);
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
