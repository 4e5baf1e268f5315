#pragma once

// A list of distinct engine objects in an order of its own, each with a
// length and the fields its owner keeps beside it (Extra). Putting an
// object in at a place, taking one out, an object's place, the object at a
// place, the sum of the lengths before an object and the place where the
// lengths reach a distance each cost time logarithmic in the length of the
// list, reading a few cache lines: the entries hang from a tree of wide
// nodes (up to kWidth entries or nodes each) that keeps the count and the
// total length below each, so that a list of 100,000 is four levels deep,
// and a table finds an object's entry. The list holds each object it
// lists. As a Vector (for whoever reads them all in order) it is made when
// read after a change, and let go of at the next change. For the engine's
// thread only.

#include "base/EntryPool.h"
#include "base/PointerMap.h"
#include "base/Vector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace cocos2d {

template <class T, class Extra>
class IndexedList {
public:
    struct Entry {
        T item;
        double length;
        Extra extra;
    };

    IndexedList() = default;
    IndexedList(const IndexedList&) = delete;
    IndexedList& operator=(const IndexedList&) = delete;
    ~IndexedList() { clear(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    double totalLength() const { return totalLength_; }
    // The object's entry; null when the list does not hold it.
    Entry* find(const void* item) const {
        Record* const* record = records_.find(item);
        return record ? *record : nullptr;
    }
    // The entry at the place; null past the last.
    Entry* at(size_t place) const;
    // The entry after one, in order; null after the last.
    Entry* next(const Entry* entry) const;
    size_t placeOf(const Entry* entry) const;
    // The sum of the lengths of the entries before one.
    double lengthBefore(const Entry* entry) const;
    // The first place whose entry ends past the distance (at it or past it
    // when `reaching`), each entry taking its length and a gap after it;
    // the size when none does. The ends must grow along the list.
    size_t placeEndingPast(double distance, double gap, bool reaching) const;

    // Puts an object that the list does not hold at a place (at most the
    // size), holding it.
    Entry* insert(size_t place, T item, double length);
    // Takes out an object that the list holds, and lets go of it.
    void erase(const void* item);
    void setLength(Entry* entry, double length);
    // Lets go of every object, in time linear in their number.
    void clear();

    // Calls `visit` with each entry in order; `visit` does not change the list.
    template <class Visit>
    void forEach(Visit visit) const {
        for (Entry* entry = at(0); entry; entry = next(entry)) visit(*entry);
    }
    Vector<T>& asVector();

private:
    static constexpr uint32_t kWidth = 32;
    struct Node;
    struct Record : Entry {
        Node* leaf = nullptr;
    };
    // A node holds up to kWidth records (a leaf) or nodes, in order, with
    // the count and the length of each (a record counts 1); no node but an
    // empty root stays empty.
    struct Node {
        Node* parent = nullptr;
        bool leaf = true;
        uint32_t count = 0;
        size_t counts[kWidth];
        double lengths[kWidth];
        void* slots[kWidth];
    };

    template <class Kind>
    static Kind* make() {
        return new (entryPool<IndexedList>()->allocate(sizeof(Kind), alignof(Kind))) Kind();
    }
    template <class Kind>
    static void unmake(Kind* made) {
        made->~Kind();
        entryPool<IndexedList>()->deallocate(made, sizeof(Kind), alignof(Kind));
    }
    static uint32_t slotOf(const Node* node, const void* slot) {
        return static_cast<uint32_t>(std::find(node->slots, node->slots + node->count, slot) - node->slots);
    }
    static size_t countsBefore(const Node* node, uint32_t slot) {
        size_t count = 0;
        for (uint32_t i = 0; i < slot; ++i) count += node->counts[i];
        return count;
    }
    static double lengthsBefore(const Node* node, uint32_t slot) {
        double length = 0.0;
        for (uint32_t i = 0; i < slot; ++i) length += node->lengths[i];
        return length;
    }
    // Asks for all of a node's cache lines at once: a node far from the
    // last ones used is read from memory in about the time of one line.
    static void prefetch(const Node* node) {
        const auto* bytes = reinterpret_cast<const char*>(node);
        for (size_t at = 0; at < sizeof(Node); at += 64) __builtin_prefetch(bytes + at);
    }
    static Node* firstLeaf(Node* node) {
        while (!node->leaf) node = static_cast<Node*>(node->slots[0]);
        return node;
    }
    // Opens a slot at `slot`, or closes the one there.
    static void openAt(Node* node, uint32_t slot);
    static void closeAt(Node* node, uint32_t slot);
    // The slots of `node` from `from` on name it as their leaf or parent.
    static void own(Node* node, uint32_t from);
    // Adds a change of the count and the length below `node` to the slots
    // that hold it above, up to the list's totals.
    void addUp(Node* node, size_t count, double length);
    // The slot that holds `node` takes its count and length again.
    static void sumInto(Node* parent, Node* node);
    void split(Node* node);
    void shrink(Node* node);
    void mergeInto(Node* node, Node* sibling, bool siblingLeft);
    void drop(Node* node);
    static void release(Node* node);
    void changed() { vector_.clear(); }

    Node* root_ = nullptr;
    size_t size_ = 0;
    double totalLength_ = 0.0;
    PointerMap<Record*> records_;
    Vector<T> vector_;
};

template <class T, class Extra>
typename IndexedList<T, Extra>::Entry* IndexedList<T, Extra>::at(size_t place) const {
    if (place >= size_) return nullptr;
    const Node* node = root_;
    for (;;) {
        uint32_t slot = 0;
        while (place >= node->counts[slot]) place -= node->counts[slot++];
        if (node->leaf) return static_cast<Record*>(node->slots[slot]);
        node = static_cast<const Node*>(node->slots[slot]);
        prefetch(node);
    }
}

template <class T, class Extra>
typename IndexedList<T, Extra>::Entry* IndexedList<T, Extra>::next(const Entry* entry) const {
    const auto* record = static_cast<const Record*>(entry);
    const Node* node = record->leaf;
    uint32_t slot = slotOf(node, record) + 1;
    while (slot == node->count) {
        if (!node->parent) return nullptr;
        slot = slotOf(node->parent, node) + 1;
        node = node->parent;
    }
    if (node->leaf) return static_cast<Record*>(node->slots[slot]);
    return static_cast<Record*>(firstLeaf(static_cast<Node*>(node->slots[slot]))->slots[0]);
}

template <class T, class Extra>
size_t IndexedList<T, Extra>::placeOf(const Entry* entry) const {
    const auto* record = static_cast<const Record*>(entry);
    const Node* node = record->leaf;
    size_t place = slotOf(node, record);
    for (; node->parent; node = node->parent) place += countsBefore(node->parent, slotOf(node->parent, node));
    return place;
}

template <class T, class Extra>
double IndexedList<T, Extra>::lengthBefore(const Entry* entry) const {
    const auto* record = static_cast<const Record*>(entry);
    const Node* node = record->leaf;
    double length = lengthsBefore(node, slotOf(node, record));
    for (; node->parent; node = node->parent) length += lengthsBefore(node->parent, slotOf(node->parent, node));
    return length;
}

template <class T, class Extra>
size_t IndexedList<T, Extra>::placeEndingPast(double distance, double gap, bool reaching) const {
    size_t place = 0;
    double before = 0.0;
    for (const Node* node = root_; node && size_ > 0;) {
        uint32_t slot = 0;
        for (; slot < node->count; ++slot) {
            const double end = before + node->lengths[slot] + gap * static_cast<double>(node->counts[slot]);
            if (end > distance || (reaching && end == distance)) break;
            before = end;
            place += node->counts[slot];
        }
        if (slot == node->count || node->leaf) return place;
        node = static_cast<const Node*>(node->slots[slot]);
        prefetch(node);
    }
    return place;
}

template <class T, class Extra>
typename IndexedList<T, Extra>::Entry* IndexedList<T, Extra>::insert(size_t place, T item, double length) {
    changed();
    if (!root_) root_ = make<Node>();
    // Down to the leaf, each slot on the way taking the new entry.
    Node* node = root_;
    while (!node->leaf) {
        uint32_t slot = 0;
        while (slot + 1 < node->count && place >= node->counts[slot]) place -= node->counts[slot++];
        node->counts[slot] += 1;
        node->lengths[slot] += length;
        node = static_cast<Node*>(node->slots[slot]);
        prefetch(node);
    }
    ++size_;
    totalLength_ += length;
    auto* record = make<Record>();
    record->item = item;
    record->length = length;
    record->leaf = node;
    const auto slot = static_cast<uint32_t>(place);
    openAt(node, slot);
    node->slots[slot] = record;
    node->counts[slot] = 1;
    node->lengths[slot] = length;
    records_[item] = record;
    item->retain();
    if (node->count == kWidth) split(node);
    return record;
}

template <class T, class Extra>
void IndexedList<T, Extra>::erase(const void* item) {
    Record* const* found = records_.find(item);
    if (!found) return;
    changed();
    Record* record = *found;
    records_.erase(item);
    Node* leaf = record->leaf;
    closeAt(leaf, slotOf(leaf, record));
    addUp(leaf, 0 - size_t{1}, -record->length);
    shrink(leaf);
    T held = record->item;
    unmake(record);
    held->release();
}

template <class T, class Extra>
void IndexedList<T, Extra>::setLength(Entry* entry, double length) {
    auto* record = static_cast<Record*>(entry);
    addUp(record->leaf, 0, length - record->length);
    record->length = length;
    record->leaf->lengths[slotOf(record->leaf, record)] = length;
}

template <class T, class Extra>
void IndexedList<T, Extra>::clear() {
    changed();
    Node* root = root_;
    root_ = nullptr;
    size_ = 0;
    totalLength_ = 0.0;
    records_ = PointerMap<Record*>();
    if (root) release(root);
}

template <class T, class Extra>
Vector<T>& IndexedList<T, Extra>::asVector() {
    if (vector_.size() != size_) {
        vector_.clear();
        vector_.reserve(size_);
        forEach([this](const Entry& entry) { vector_.pushBack(entry.item); });
    }
    return vector_;
}

template <class T, class Extra>
void IndexedList<T, Extra>::openAt(Node* node, uint32_t slot) {
    std::copy_backward(node->slots + slot, node->slots + node->count, node->slots + node->count + 1);
    std::copy_backward(node->counts + slot, node->counts + node->count, node->counts + node->count + 1);
    std::copy_backward(node->lengths + slot, node->lengths + node->count, node->lengths + node->count + 1);
    ++node->count;
}

template <class T, class Extra>
void IndexedList<T, Extra>::closeAt(Node* node, uint32_t slot) {
    std::copy(node->slots + slot + 1, node->slots + node->count, node->slots + slot);
    std::copy(node->counts + slot + 1, node->counts + node->count, node->counts + slot);
    std::copy(node->lengths + slot + 1, node->lengths + node->count, node->lengths + slot);
    --node->count;
}

template <class T, class Extra>
void IndexedList<T, Extra>::own(Node* node, uint32_t from) {
    for (uint32_t i = from; i < node->count; ++i) {
        if (node->leaf) {
            static_cast<Record*>(node->slots[i])->leaf = node;
        } else {
            static_cast<Node*>(node->slots[i])->parent = node;
        }
    }
}

template <class T, class Extra>
void IndexedList<T, Extra>::addUp(Node* node, size_t count, double length) {
    for (; node->parent; node = node->parent) {
        const uint32_t slot = slotOf(node->parent, node);
        node->parent->counts[slot] += count;
        node->parent->lengths[slot] += length;
    }
    size_ += count;
    totalLength_ = size_ == 0 ? 0.0 : totalLength_ + length;
}

template <class T, class Extra>
void IndexedList<T, Extra>::sumInto(Node* parent, Node* node) {
    const uint32_t slot = slotOf(parent, node);
    parent->counts[slot] = countsBefore(node, node->count);
    parent->lengths[slot] = lengthsBefore(node, node->count);
}

// Moves the upper half of a full node into a new one beside it.
template <class T, class Extra>
void IndexedList<T, Extra>::split(Node* node) {
    auto* sibling = make<Node>();
    sibling->leaf = node->leaf;
    const uint32_t half = node->count / 2;
    sibling->count = node->count - half;
    std::copy(node->slots + half, node->slots + node->count, sibling->slots);
    std::copy(node->counts + half, node->counts + node->count, sibling->counts);
    std::copy(node->lengths + half, node->lengths + node->count, sibling->lengths);
    node->count = half;
    own(sibling, 0);
    if (!node->parent) {
        root_ = make<Node>();
        root_->leaf = false;
        root_->slots[0] = node;
        root_->count = 1;
        node->parent = root_;
    }
    Node* parent = node->parent;
    const uint32_t slot = slotOf(parent, node) + 1;
    openAt(parent, slot);
    parent->slots[slot] = sibling;
    sibling->parent = parent;
    sumInto(parent, node);
    sumInto(parent, sibling);
    if (parent->count == kWidth) split(parent);
}

// A node that lost a slot: dropped when empty (unless it is the root),
// merged into a neighbour when a quarter full and the two fit in one; a
// root of one node gives way to it.
template <class T, class Extra>
void IndexedList<T, Extra>::shrink(Node* node) {
    Node* parent = node->parent;
    if (node->count == 0 && parent) {
        drop(node);
    } else if (parent && parent->count > 1 && node->count < kWidth / 4) {
        const uint32_t slot = slotOf(parent, node);
        const bool hasRight = slot + 1 < parent->count;
        auto* sibling = static_cast<Node*>(parent->slots[hasRight ? slot + 1 : slot - 1]);
        if (sibling->count + node->count < kWidth) mergeInto(node, sibling, !hasRight);
    }
    while (!root_->leaf && root_->count == 1) {
        Node* old = root_;
        root_ = static_cast<Node*>(old->slots[0]);
        root_->parent = nullptr;
        unmake(old);
    }
}

// Moves every slot of `node` into `sibling`, the node beside it (on its
// left when `siblingLeft`), then drops it.
template <class T, class Extra>
void IndexedList<T, Extra>::mergeInto(Node* node, Node* sibling, bool siblingLeft) {
    const uint32_t from = siblingLeft ? sibling->count : 0;
    if (!siblingLeft) {
        const uint32_t end = sibling->count + node->count;
        std::copy_backward(sibling->slots, sibling->slots + sibling->count, sibling->slots + end);
        std::copy_backward(sibling->counts, sibling->counts + sibling->count, sibling->counts + end);
        std::copy_backward(sibling->lengths, sibling->lengths + sibling->count, sibling->lengths + end);
    }
    std::copy(node->slots, node->slots + node->count, sibling->slots + from);
    std::copy(node->counts, node->counts + node->count, sibling->counts + from);
    std::copy(node->lengths, node->lengths + node->count, sibling->lengths + from);
    sibling->count += node->count;
    own(sibling, 0);
    node->count = 0;
    sumInto(sibling->parent, sibling);
    drop(node);
}

// Takes an empty node out of its parent, which may shrink in turn.
template <class T, class Extra>
void IndexedList<T, Extra>::drop(Node* node) {
    Node* parent = node->parent;
    closeAt(parent, slotOf(parent, node));
    unmake(node);
    shrink(parent);
}

// Lets go of the objects below `node`, their records and the nodes.
template <class T, class Extra>
void IndexedList<T, Extra>::release(Node* node) {
    for (uint32_t i = 0; i < node->count; ++i) {
        if (node->leaf) {
            auto* record = static_cast<Record*>(node->slots[i]);
            T held = record->item;
            unmake(record);
            held->release();
        } else {
            release(static_cast<Node*>(node->slots[i]));
        }
    }
    unmake(node);
}

} // namespace cocos2d
