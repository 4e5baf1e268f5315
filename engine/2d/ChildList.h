#pragma once

#include "base/EntryPool.h"
#include "base/Vector.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <unordered_map>

namespace cocos2d {

class Node;

// A list of children that one node keeps in drawing order (its children, a
// protected node's protected children): local z order, then order of
// arrival, then the order in which they took their places (were added, or
// had a local z order set). Each change places or takes out one child by
// itself, in time logarithmic in the length of the list, and the walks take
// the children in that order as they stand. The list as a Vector (what
// getChildren gives) is put in the same order only when it is read after a
// change, once however many changes came; a child taken out leaves its place
// there at once only from either end of a vector in order, and is let go of
// at once all the same (a walk that may take children out walks a copy, see
// held). The list holds each child it lists. (A template only so that it can
// be a member of the node class it lists.)
template <class Child>
class ChildListOf {
public:
    // Where a listed child stands, kept by the child (see Node).
    struct Entry {
        int localZOrder;
        int orderOfArrival;
        uint64_t placement;
        Child* node;
    };
    struct Before {
        bool operator()(const Entry& a, const Entry& b) const;
    };
    using Order = std::pmr::set<Entry, Before>;
    using Place = typename Order::const_iterator;

    explicit ChildListOf(Child* owner) : owner_(owner), order_(entryPool<ChildListOf>()) {}
    ~ChildListOf() { inOrder(); }
    ChildListOf(const ChildListOf&) = delete;
    ChildListOf& operator=(const ChildListOf&) = delete;

    Child* owner() const { return owner_; }
    bool empty() const { return order_.empty(); }
    size_t size() const { return order_.size(); }
    bool lists(const Child* child) const;

    // Lists a child that no list holds, at the local z order and order of
    // arrival it carries, as the newest placed; holds it.
    void add(Child* child);
    // Takes a listed child out and lets go of it: whoever uses it afterwards
    // holds it first; a child this list does not hold is left alone. The
    // vector keeps its place until it is next read (or until such places are
    // half of it), unless it sat at either end.
    void remove(Child* child);
    // Places a listed child again after its local z order or order of
    // arrival changed; as the newest placed when `newest`.
    void placeAgain(Child* child, bool newest);
    // Takes every child out, unreleased, into `held`.
    void takeAll(Vector<Child*>& held);

    // The children in order (put in order first when a change came since).
    const Vector<Child*>& inOrder() const;
    Vector<Child*>& inOrder();
    // The first and the last child in order, and the children before and
    // after a listed one; null where there is none.
    Child* first() const { return order_.empty() ? nullptr : order_.begin()->node; }
    Child* last() const { return order_.empty() ? nullptr : std::prev(order_.end())->node; }
    Child* before(const Child* child) const;
    Child* after(const Child* child) const;
    // The nearest child of the kind before, or after, a listed one, others
    // passed over; null where there is none.
    template <class Kind>
    Kind* nearestBefore(const Child* child) const {
        for (Child* at = before(child); at; at = before(at)) {
            if (auto* found = dynamic_cast<Kind*>(at)) return found;
        }
        return nullptr;
    }
    template <class Kind>
    Kind* nearestAfter(const Child* child) const {
        for (Child* at = after(child); at; at = after(at)) {
            if (auto* found = dynamic_cast<Kind*>(at)) return found;
        }
        return nullptr;
    }
    // A copy in order, holding them, for walks that may change the list.
    Vector<Child*> held() const;
    // Calls `visit` with each child in order; `visit` changes no list.
    template <class Visit>
    void forEach(Visit visit) const {
        for (const Entry& entry : order_) visit(entry.node);
    }
    // The first child in order with the tag, or the name; null when none
    // has it. The first lookup of each kind files the children by that key;
    // from then on each change files again only the child it concerns.
    Child* firstWithTag(int tag) const;
    Child* firstWithName(const std::string& name) const;
    // Files a child this list holds under its new tag, or name, before it
    // takes it.
    void tagChanging(Child* child, int tag);
    void nameChanging(Child* child, const std::string& name);

private:
    // The listed children with each key, each group in order.
    template <class Key>
    struct Index {
        std::unordered_map<Key, Order> groups;
        void file(const Key& key, const Entry& entry);
        void unfile(const Key& key, const Entry& entry);
        void move(const Key& from, const Key& to, const Entry& entry);
        Child* first(const Key& key) const;
    };

    Place insert(Child* child);
    void erase(Place place);
    void leave(Child* child);
    template <class Key, class KeyOf>
    Index<Key>& indexed(std::unique_ptr<Index<Key>>& index, KeyOf keyOf) const;


    Child* owner_;
    Order order_;
    // The children held, in order unless `unordered_`, with the places of
    // `gone_` children taken out since (let go of, not to be read).
    mutable Vector<Child*> vector_;
    mutable bool unordered_ = false;
    mutable size_t gone_ = 0;
    mutable std::unique_ptr<Index<int>> byTag_;
    mutable std::unique_ptr<Index<std::string>> byName_;
};

using ChildList = ChildListOf<Node>;

} // namespace cocos2d
