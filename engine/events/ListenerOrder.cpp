#include "events/ListenerOrder.h"

#include "events/EventListener.h"

#include <algorithm>

namespace cocos2d {

namespace {

// Random priorities keep the trees balanced whatever the order of changes.
uint32_t nextPriority() {
    static uint32_t state = 0x9e3779b9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The orders holding an entry of each group (few each). Never destroyed:
// lists may go at exit after it would have.
std::unordered_map<const Node*, std::vector<ListenerOrder*>>& ordersOfGroups() {
    static auto* orders = new std::unordered_map<const Node*, std::vector<ListenerOrder*>>();
    return *orders;
}

// Most entries are listeners: those go straight to HearsBefore.
bool heardFirst(const HearingEntry& a, const HearingEntry& b) {
    return a.listener && b.listener ? HearsBefore()(a.listener, b.listener) : hearsBefore(a, b);
}

} // namespace

ListenerOrder::~ListenerOrder() { clear(); }

void ListenerOrder::clear() {
    letGo(root_);
    root_ = nullptr;
    for (const auto& aside : setAside_) letGo(aside.second);
    setAside_.clear();
    for (const Node* group : std::vector<const Node*>(groups_.begin(), groups_.end())) forget(group);
}

HearingEntry ListenerOrder::entryOf(const TreeNode* node) {
    return node->inner ? HearingEntry{nullptr, node->group} : HearingEntry{node->listener, nullptr};
}

ListenerOrder::TreeNode* ListenerOrder::fresh(EventListener* listener) {
    auto* node = new TreeNode{{listener}, nullptr, nullptr, nullptr, nextPriority(), 1};
    return node;
}

ListenerOrder::TreeNode* ListenerOrder::freshGroup(const Node* group, TreeNode* inner) {
    auto* node = new TreeNode{{nullptr}, nullptr, nullptr, inner, nextPriority(), 1};
    node->group = group;
    return node;
}

// Drops one holder of the tree; what no one else holds goes, without recursion.
void ListenerOrder::letGo(TreeNode* tree) {
    if (!tree) return;
    std::vector<TreeNode*> pending{tree};
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        if (--node->holders > 0) continue;
        for (TreeNode* below : {node->left, node->right, node->inner}) {
            if (below) pending.push_back(below);
        }
        delete node;
    }
}

// A node that this tree alone holds, with the same content: a shared one is
// copied (what it points to then has one holder more) and let go of.
ListenerOrder::TreeNode* ListenerOrder::unshared(TreeNode* node) {
    if (node->holders == 1) return node;
    auto* copy = new TreeNode(*node);
    copy->holders = 1;
    for (TreeNode* below : {copy->left, copy->right, copy->inner}) {
        if (below) ++below->holders;
    }
    --node->holders;
    return copy;
}

// The functions below take over the holding of the trees they are given and
// hand over that of the trees they give back.

ListenerOrder::TreeNode* ListenerOrder::inserted(TreeNode* tree, TreeNode* fresh) {
    if (!tree) return fresh;
    if (fresh->priority > tree->priority) {
        split(tree, entryOf(fresh), fresh->left, fresh->right);
        return fresh;
    }
    tree = unshared(tree);
    if (heardFirst(entryOf(fresh), entryOf(tree))) {
        tree->left = inserted(tree->left, fresh);
    } else {
        tree->right = inserted(tree->right, fresh);
    }
    return tree;
}

void ListenerOrder::split(TreeNode* tree, const HearingEntry& key, TreeNode*& before, TreeNode*& after) {
    if (!tree) {
        before = after = nullptr;
        return;
    }
    tree = unshared(tree);
    if (heardFirst(entryOf(tree), key)) {
        split(tree->right, key, tree->right, after);
        before = tree;
    } else {
        split(tree->left, key, before, tree->left);
        after = tree;
    }
}

ListenerOrder::TreeNode* ListenerOrder::erased(TreeNode* tree, const HearingEntry& key, bool& found,
                                               TreeNode*& inner) {
    if (!tree) return nullptr;
    const HearingEntry entry = entryOf(tree);
    if (entry.listener == key.listener && entry.group == key.group) {
        found = true;
        TreeNode* before = tree->left;
        TreeNode* after = tree->right;
        inner = tree->inner;
        if (tree->holders == 1) {
            delete tree;
        } else {
            for (TreeNode* below : {before, after, inner}) {
                if (below) ++below->holders;
            }
            --tree->holders;
        }
        return merged(before, after);
    }
    tree = unshared(tree);
    if (heardFirst(key, entry)) {
        tree->left = erased(tree->left, key, found, inner);
    } else {
        tree->right = erased(tree->right, key, found, inner);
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

// ---- the groups' trees ----

// Each entry met on the way compares with `key` as with anything the group
// sought holds, being neither inside it nor holding it.
template <class Change>
ListenerOrder::TreeNode* ListenerOrder::changedInGroup(TreeNode* tree, const HearingEntry& key, size_t level,
                                                        Change& change, bool& found) {
    if (!tree) return nullptr;
    tree = unshared(tree);
    if (tree->inner && tree->group == chain_[level]) {
        found = true;
        tree->inner = changedAt(tree->inner, key, level + 1, change);
        if (tree->inner) return tree;
        forget(chain_[level]);
        TreeNode* before = tree->left;
        TreeNode* after = tree->right;
        delete tree;
        return merged(before, after);
    }
    if (heardFirst(key, entryOf(tree))) {
        tree->left = changedInGroup(tree->left, key, level, change, found);
    } else {
        tree->right = changedInGroup(tree->right, key, level, change, found);
    }
    return tree;
}

// A group found neither in the tree nor set aside has no entry yet: one is
// made when the change leaves it something (a group inside it may be set
// aside, and take the change).
template <class Change>
ListenerOrder::TreeNode* ListenerOrder::changedAt(TreeNode* tree, const HearingEntry& key, size_t level,
                                                   Change& change) {
    if (level == chain_.size()) return change(tree);
    bool found = false;
    tree = changedInGroup(tree, key, level, change, found);
    if (found) return tree;
    const Node* group = chain_[level];
    const auto aside = setAside_.find(group);
    if (aside != setAside_.end()) {
        aside->second = changedAt(aside->second, key, level + 1, change);
        if (aside->second) return tree;
        setAside_.erase(aside);
        forget(group);
        return tree;
    }
    TreeNode* inner = changedAt(nullptr, key, level + 1, change);
    if (!inner) return tree;
    remember(group);
    return inserted(tree, freshGroup(group, inner));
}

void ListenerOrder::chainOf(const EventListener* listener) {
    const Node* group = innermostGroup(listener);
    if (group) {
        groupsUpFrom(group, chain_);
    } else {
        chain_.clear();
    }
}

void ListenerOrder::insert(EventListener* listener) {
    chainOf(listener);
    const HearingEntry key{listener, nullptr};
    auto change = [listener](TreeNode* tree) { return inserted(tree, fresh(listener)); };
    root_ = changedAt(root_, key, 0, change);
}

bool ListenerOrder::erase(EventListener* listener) {
    chainOf(listener);
    const HearingEntry key{listener, nullptr};
    bool found = false;
    auto change = [&key, &found](TreeNode* tree) {
        TreeNode* inner = nullptr;
        return erased(tree, key, found, inner);
    };
    root_ = changedAt(root_, key, 0, change);
    return found;
}

// The group keeps its entry (and its place among this order's groups)
// while it is set aside.
void ListenerOrder::setAside(const Node* group) {
    if (setAside_.count(group)) return;
    if (const Node* above = groupAbove(group)) {
        groupsUpFrom(above, chain_);
    } else {
        chain_.clear();
    }
    const HearingEntry key{nullptr, group};
    TreeNode* held = nullptr;
    auto change = [&key, &held](TreeNode* tree) {
        bool found = false;
        return erased(tree, key, found, held);
    };
    root_ = changedAt(root_, key, 0, change);
    if (held) setAside_.emplace(group, held);
}

// One at a time: a group set aside inside another set aside goes into it.
void ListenerOrder::placeSetAside() {
    while (!setAside_.empty()) {
        const auto [group, held] = *setAside_.begin();
        setAside_.erase(setAside_.begin());
        if (const Node* above = groupAbove(group)) {
            groupsUpFrom(above, chain_);
        } else {
            chain_.clear();
        }
        TreeNode* entry = freshGroup(group, held);
        auto change = [entry](TreeNode* tree) { return inserted(tree, entry); };
        root_ = changedAt(root_, entryOf(entry), 0, change);
    }
}

ListenerOrder::Snapshot ListenerOrder::snapshot() {
    placeSetAside();
    if (root_) ++root_->holders;
    return Snapshot(root_);
}

void ListenerOrder::groupWillMove(const Node* group) {
    const auto found = ordersOfGroups().find(group);
    if (found == ordersOfGroups().end()) return;
    for (ListenerOrder* order : found->second) order->setAside(group);
}

void ListenerOrder::remember(const Node* group) {
    if (groups_.insert(group).second) ordersOfGroups()[group].push_back(this);
}

void ListenerOrder::forget(const Node* group) {
    if (groups_.erase(group) == 0) return;
    const auto found = ordersOfGroups().find(group);
    std::vector<ListenerOrder*>& orders = found->second;
    orders.erase(std::find(orders.begin(), orders.end(), this));
    if (orders.empty()) ordersOfGroups().erase(found);
}

// ---- made anew ----

namespace {

// A tree made in one pass from entries in order: each new node goes at the
// right end, above the nodes there of a lower priority.
template <class TreeNode>
class RightEdge {
public:
    void append(TreeNode* node) {
        TreeNode* below = nullptr;
        while (!edge_.empty() && edge_.back()->priority < node->priority) {
            below = edge_.back();
            edge_.pop_back();
        }
        node->left = below;
        if (!edge_.empty()) edge_.back()->right = node;
        edge_.push_back(node);
    }
    TreeNode* root() const { return edge_.empty() ? nullptr : edge_.front(); }

private:
    std::vector<TreeNode*> edge_;
};

} // namespace

// What a group holds comes together in the order: its tree is made while
// it is open, and its entry joins the tree around it once the next listener
// is outside it. A listener of a group closed before (which the order
// given would not have) is placed by itself afterwards.
void ListenerOrder::assign(const std::vector<EventListener*>& inOrder) {
    clear();
    struct Open {
        const Node* group = nullptr;
        RightEdge<TreeNode> tree;
    };
    std::vector<Open> open(1);
    // The groups met: true while open.
    std::unordered_map<const Node*, bool> met;
    std::vector<EventListener*> apart;
    const auto closeLast = [this, &open, &met]() {
        const Node* group = open.back().group;
        TreeNode* inner = open.back().tree.root();
        open.pop_back();
        met[group] = false;
        remember(group);
        open.back().tree.append(freshGroup(group, inner));
    };
    const auto isOpen = [&met](const Node* group) {
        const auto found = met.find(group);
        return found != met.end() && found->second;
    };
    GroupsAbove above;
    std::vector<const Node*> entering;
    for (EventListener* listener : inOrder) {
        // The groups to open, up to the innermost open one that holds it.
        entering.clear();
        const Node* group = above.innermostOf(listener);
        for (; group && !isOpen(group); group = above.of(group)) entering.push_back(group);
        if (std::any_of(entering.begin(), entering.end(), [&met](const Node* g) { return met.count(g) != 0; })) {
            apart.push_back(listener);
            continue;
        }
        while (open.back().group != group) closeLast();
        for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
            open.push_back(Open{*it, {}});
            met[*it] = true;
        }
        open.back().tree.append(fresh(listener));
    }
    while (open.size() > 1) closeLast();
    root_ = open.front().tree.root();
    for (EventListener* listener : apart) insert(listener);
}

} // namespace cocos2d
