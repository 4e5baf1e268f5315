#include "base/RankedSequence.h"

#include "base/EntryPool.h"

#include <algorithm>
#include <new>

namespace cocos2d {

// A node holds up to kWidth members (a leaf) or nodes, in order, with the
// total weight of each; no node stays empty.
struct RankedSequence::Node {
    Node* parent = nullptr;
    bool leaf = true;
    uint32_t count = 0;
    size_t total = 0;
    size_t weights[kWidth];
    void* items[kWidth]; // Member* in a leaf, Node* above
};

namespace {

using Node = RankedSequence::Node;
constexpr uint32_t kWidth = RankedSequence::kWidth;


Node* newNode(bool leaf) {
    auto* node = new (entryPool<RankedSequence>()->allocate(sizeof(Node), alignof(Node))) Node();
    node->leaf = leaf;
    return node;
}

void freeNode(Node* node) {
    node->~Node();
    entryPool<RankedSequence>()->deallocate(node, sizeof(Node), alignof(Node));
}

uint32_t placeOf(const Node* node, const void* item) {
    return static_cast<uint32_t>(std::find(node->items, node->items + node->count, item) - node->items);
}

size_t sumBefore(const Node* node, uint32_t place) {
    size_t sum = 0;
    for (uint32_t i = 0; i < place; ++i) sum += node->weights[i];
    return sum;
}

// Adds `delta` (wrapping, so that a negative change is a large one) to the
// totals of `node` and of the nodes above it.
void addToTotals(Node* node, size_t delta) {
    node->total += delta;
    for (Node* parent = node->parent; parent; node = parent, parent = parent->parent) {
        parent->weights[placeOf(parent, node)] += delta;
        parent->total += delta;
    }
}

// Opens a gap at `place` for one item, or closes the one there.
void openAt(Node* node, uint32_t place) {
    std::copy_backward(node->items + place, node->items + node->count, node->items + node->count + 1);
    std::copy_backward(node->weights + place, node->weights + node->count, node->weights + node->count + 1);
    ++node->count;
}

void closeAt(Node* node, uint32_t place) {
    std::copy(node->items + place + 1, node->items + node->count, node->items + place);
    std::copy(node->weights + place + 1, node->weights + node->count, node->weights + place);
    --node->count;
}

Node* edgeLeaf(Node* node, bool last) {
    while (!node->leaf) node = static_cast<Node*>(node->items[last ? node->count - 1 : 0]);
    return node;
}

} // namespace

void RankedSequence::Member::leave() {
    if (sequence_) sequence_->erase(this);
}

// The items of `node` from `from` on name it as their leaf or parent.
void RankedSequence::own(Node* node, uint32_t from) {
    for (uint32_t i = from; i < node->count; ++i) {
        if (node->leaf) {
            static_cast<Member*>(node->items[i])->leaf_ = node;
        } else {
            static_cast<Node*>(node->items[i])->parent = node;
        }
    }
}

void RankedSequence::insertAfter(const Member* before, Member* member, size_t weight) {
    if (!root_) root_ = newNode(true);
    Node* leaf = before ? before->leaf_ : edgeLeaf(root_, false);
    insertAt(leaf, before ? placeOf(leaf, before) + 1 : 0, member, weight);
}

void RankedSequence::insertBefore(const Member* after, Member* member, size_t weight) {
    if (!root_) root_ = newNode(true);
    Node* leaf = after ? after->leaf_ : edgeLeaf(root_, true);
    insertAt(leaf, after ? placeOf(leaf, after) : leaf->count, member, weight);
}

void RankedSequence::insertAt(Node* leaf, uint32_t place, Member* member, size_t weight) {
    openAt(leaf, place);
    leaf->items[place] = member;
    leaf->weights[place] = weight;
    member->sequence_ = this;
    member->leaf_ = leaf;
    addToTotals(leaf, weight);
    if (leaf->count == kWidth) split(leaf);
}

// Moves the upper half of a full node into a new one beside it.
void RankedSequence::split(Node* node) {
    Node* sibling = newNode(node->leaf);
    const uint32_t half = node->count / 2;
    sibling->count = node->count - half;
    std::copy(node->items + half, node->items + node->count, sibling->items);
    std::copy(node->weights + half, node->weights + node->count, sibling->weights);
    node->count = half;
    sibling->total = sumBefore(sibling, sibling->count);
    own(sibling, 0);
    if (!node->parent) {
        root_ = newNode(false);
        root_->items[0] = node;
        root_->weights[0] = node->total;
        root_->count = 1;
        root_->total = node->total;
        node->parent = root_;
    }
    node->total -= sibling->total;
    Node* parent = node->parent;
    const uint32_t place = placeOf(parent, node);
    parent->weights[place] = node->total;
    adopt(parent, place + 1, sibling);
}

// Hangs `child` at `place` among the nodes of `parent`, whose total holds
// its weight already.
void RankedSequence::adopt(Node* parent, uint32_t place, Node* child) {
    openAt(parent, place);
    parent->items[place] = child;
    parent->weights[place] = child->total;
    child->parent = parent;
    if (parent->count == kWidth) split(parent);
}

void RankedSequence::erase(Member* member) {
    Node* leaf = member->leaf_;
    const uint32_t place = placeOf(leaf, member);
    const size_t weight = leaf->weights[place];
    closeAt(leaf, place);
    addToTotals(leaf, 0 - weight);
    member->sequence_ = nullptr;
    member->leaf_ = nullptr;
    shrink(leaf);
}

// A node that lost an item: dropped when empty, merged into a neighbour when
// a quarter full and the two fit in one; a root of one node gives way to it.
void RankedSequence::shrink(Node* node) {
    Node* parent = node->parent;
    if (node->count == 0) {
        drop(node);
    } else if (parent && node->count < kWidth / 4) {
        const uint32_t place = placeOf(parent, node);
        const bool hasRight = place + 1 < parent->count;
        auto* sibling = static_cast<Node*>(parent->items[hasRight ? place + 1 : place - 1]);
        if (parent->count > 1 && sibling->count + node->count < kWidth) mergeInto(node, sibling, !hasRight);
    }
    while (root_ && !root_->leaf && root_->count == 1) {
        Node* old = root_;
        root_ = static_cast<Node*>(old->items[0]);
        root_->parent = nullptr;
        freeNode(old);
    }
}

// Moves every item of `node` into `sibling`, the node beside it (on its
// left when `siblingLeft`), then drops it.
void RankedSequence::mergeInto(Node* node, Node* sibling, bool siblingLeft) {
    const uint32_t from = siblingLeft ? sibling->count : 0;
    if (!siblingLeft) {
        std::copy_backward(sibling->items, sibling->items + sibling->count,
                           sibling->items + sibling->count + node->count);
        std::copy_backward(sibling->weights, sibling->weights + sibling->count,
                           sibling->weights + sibling->count + node->count);
    }
    std::copy(node->items, node->items + node->count, sibling->items + from);
    std::copy(node->weights, node->weights + node->count, sibling->weights + from);
    sibling->count += node->count;
    own(sibling, 0);
    Node* parent = node->parent;
    parent->weights[placeOf(parent, sibling)] += node->total;
    sibling->total += node->total;
    node->count = 0;
    node->total = 0;
    parent->weights[placeOf(parent, node)] = 0;
    drop(node);
}

// Takes an empty node out of its parent, which may shrink in turn.
void RankedSequence::drop(Node* node) {
    Node* parent = node->parent;
    freeNode(node);
    if (!parent) {
        root_ = nullptr;
        return;
    }
    closeAt(parent, placeOf(parent, node));
    shrink(parent);
}

void RankedSequence::setWeight(const Member* member, size_t weight) {
    Node* leaf = member->leaf_;
    size_t& held = leaf->weights[placeOf(leaf, member)];
    const size_t old = held;
    held = weight;
    addToTotals(leaf, weight - old);
}

size_t RankedSequence::rank(const Member* member) const {
    const Node* node = member->leaf_;
    size_t before = sumBefore(node, placeOf(node, member));
    for (; node->parent; node = node->parent) before += sumBefore(node->parent, placeOf(node->parent, node));
    return before;
}

RankedSequence::Member* RankedSequence::previous(const Member* member) const {
    const Node* node = member->leaf_;
    const uint32_t place = placeOf(node, member);
    if (place > 0) return static_cast<Member*>(node->items[place - 1]);
    for (; node->parent; node = node->parent) {
        const uint32_t at = placeOf(node->parent, node);
        if (at > 0) {
            Node* leaf = edgeLeaf(static_cast<Node*>(node->parent->items[at - 1]), true);
            return static_cast<Member*>(leaf->items[leaf->count - 1]);
        }
    }
    return nullptr;
}

size_t RankedSequence::total() const { return root_ ? root_->total : 0; }

void RankedSequence::clear() {
    Node* root = root_;
    root_ = nullptr;
    if (root) release(root);
}

// Lets go of the members below `node` and of its nodes.
void RankedSequence::release(Node* node) {
    for (uint32_t i = 0; i < node->count; ++i) {
        if (node->leaf) {
            auto* member = static_cast<Member*>(node->items[i]);
            member->sequence_ = nullptr;
            member->leaf_ = nullptr;
        } else {
            release(static_cast<Node*>(node->items[i]));
        }
    }
    freeNode(node);
}

} // namespace cocos2d
