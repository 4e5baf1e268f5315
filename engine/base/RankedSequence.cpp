#include "base/RankedSequence.h"

#include <memory_resource>

namespace cocos2d {

struct RankedSequence::Entry {
    Entry* parent;
    Entry* left;
    Entry* right;
    Member* member;
    uint64_t priority;
    size_t weight;
    size_t total; // of the entry and everything below it
};

namespace {

using Entry = RankedSequence::Entry;

// The entries of every sequence, packed apart from the objects they stand
// for. Never destroyed: members may outlive the program's static objects.
std::pmr::memory_resource* entries() {
    static auto* pool = new std::pmr::unsynchronized_pool_resource();
    return pool;
}

// The next of a fixed series of well-mixed numbers (SplitMix64).
uint64_t mixed(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

size_t totalOf(const Entry* entry) { return entry ? entry->total : 0; }

void recount(Entry* entry) { entry->total = totalOf(entry->left) + totalOf(entry->right) + entry->weight; }

Entry* firstBelow(Entry* entry) {
    while (entry->left) entry = entry->left;
    return entry;
}

Entry* lastBelow(Entry* entry) {
    while (entry->right) entry = entry->right;
    return entry;
}

// Adds `weight` to, or takes it from, the totals of `from` and all above it.
void addUpward(Entry* from, size_t weight, bool add) {
    for (Entry* at = from; at; at = at->parent) {
        if (add) {
            at->total += weight;
        } else {
            at->total -= weight;
        }
    }
}

} // namespace

void RankedSequence::Member::leave() {
    if (sequence_) sequence_->erase(this);
}

RankedSequence::Entry* RankedSequence::adopt(Member* member, size_t weight) {
    void* memory = entries()->allocate(sizeof(Entry), alignof(Entry));
    auto* entry = new (memory) Entry{nullptr, nullptr, nullptr, member, mixed(drawn_), weight, weight};
    member->sequence_ = this;
    member->entry_ = entry;
    return entry;
}

// Hangs a new leaf below `parent` (or as the root), counts it in every
// entry above it and lifts it to its priority's height.
void RankedSequence::hang(Entry* parent, Entry* entry, bool onLeft) {
    entry->parent = parent;
    if (!parent) {
        root_ = entry;
        return;
    }
    (onLeft ? parent->left : parent->right) = entry;
    addUpward(parent, entry->weight, true);
    while (entry->parent && entry->parent->priority < entry->priority) rotateUp(entry);
}

void RankedSequence::insertAfter(const Member* before, Member* member, size_t weight) {
    Entry* entry = adopt(member, weight);
    Entry* at = before ? before->entry_ : nullptr;
    if (!at) {
        hang(root_ ? firstBelow(root_) : nullptr, entry, true);
    } else if (!at->right) {
        hang(at, entry, false);
    } else {
        hang(firstBelow(at->right), entry, true);
    }
}

void RankedSequence::insertBefore(const Member* after, Member* member, size_t weight) {
    Entry* entry = adopt(member, weight);
    Entry* at = after ? after->entry_ : nullptr;
    if (!at) {
        hang(root_ ? lastBelow(root_) : nullptr, entry, false);
    } else if (!at->left) {
        hang(at, entry, true);
    } else {
        hang(lastBelow(at->left), entry, false);
    }
}

void RankedSequence::replace(Entry* old, Entry* replacement) {
    Entry* parent = old->parent;
    if (replacement) replacement->parent = parent;
    if (!parent) {
        root_ = replacement;
    } else if (parent->left == old) {
        parent->left = replacement;
    } else {
        parent->right = replacement;
    }
}

// Puts `entry` in its parent's place, the parent below it on the other side.
void RankedSequence::rotateUp(Entry* entry) {
    Entry* parent = entry->parent;
    replace(parent, entry);
    if (parent->left == entry) {
        parent->left = entry->right;
        if (entry->right) entry->right->parent = parent;
        entry->right = parent;
    } else {
        parent->right = entry->left;
        if (entry->left) entry->left->parent = parent;
        entry->left = parent;
    }
    parent->parent = entry;
    recount(parent);
    recount(entry);
}

void RankedSequence::erase(Member* member) {
    Entry* entry = member->entry_;
    while (entry->left && entry->right) {
        rotateUp(entry->left->priority > entry->right->priority ? entry->left : entry->right);
    }
    Entry* parent = entry->parent;
    replace(entry, entry->left ? entry->left : entry->right);
    addUpward(parent, entry->weight, false);
    entries()->deallocate(entry, sizeof(Entry), alignof(Entry));
    member->sequence_ = nullptr;
    member->entry_ = nullptr;
}

void RankedSequence::setWeight(const Member* member, size_t weight) {
    Entry* entry = member->entry_;
    addUpward(entry, entry->weight, false);
    entry->weight = weight;
    addUpward(entry, weight, true);
}

size_t RankedSequence::rank(const Member* member) const {
    const Entry* entry = member->entry_;
    size_t before = totalOf(entry->left);
    for (const Entry* at = entry; at->parent; at = at->parent) {
        if (at->parent->right == at) before += totalOf(at->parent->left) + at->parent->weight;
    }
    return before;
}

RankedSequence::Member* RankedSequence::previous(const Member* member) const {
    const Entry* at = member->entry_;
    if (at->left) return lastBelow(at->left)->member;
    while (at->parent && at->parent->left == at) at = at->parent;
    return at->parent ? at->parent->member : nullptr;
}

size_t RankedSequence::total() const { return totalOf(root_); }

// Walks the tree by its parent links, letting go of each entry as it
// leaves it for good.
void RankedSequence::clear() {
    Entry* at = root_;
    root_ = nullptr;
    while (at) {
        if (at->left) {
            at = at->left;
        } else if (at->right) {
            at = at->right;
        } else {
            Entry* parent = at->parent;
            if (parent) (parent->left == at ? parent->left : parent->right) = nullptr;
            at->member->sequence_ = nullptr;
            at->member->entry_ = nullptr;
            entries()->deallocate(at, sizeof(Entry), alignof(Entry));
            at = parent;
        }
    }
}

} // namespace cocos2d
