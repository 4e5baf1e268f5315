#pragma once

#include "base/PointerMap.h"

#include <cstdint>
#include <set>

namespace cocos2d {

class Node;

namespace ui {

// The children of a view that it draws apart from its items or pages (the
// children that are neither), in their order as siblings (see
// Node::drawsInSiblingOrder): local z order, then order of arrival, then
// the order they took their places in. Each change files or drops one
// child in time logarithmic in their number, and a walk takes them alone.
// Not held: the view's child list holds them.
class OtherChildren {
public:
    void add(Node* child);
    void remove(const Node* child);
    // Files a child again after its local z order, order of arrival or
    // placing changed; one not filed is left alone.
    void refile(Node* child);
    bool contains(const Node* child) const { return places_.contains(child); }
    bool empty() const { return order_.empty(); }
    void clear();

    // Calls `visit` with each in order; `visit` changes no list.
    template <class Visit>
    void forEach(Visit visit) const {
        for (const Entry& entry : order_) visit(entry.node);
    }

private:
    struct Entry {
        int localZOrder;
        int orderOfArrival;
        uint64_t placement;
        Node* node;
    };
    struct Before {
        bool operator()(const Entry& a, const Entry& b) const;
    };
    using Order = std::set<Entry, Before>;

    void file(Node* child);

    Order order_;
    PointerMap<Order::const_iterator> places_;
};

} // namespace ui
} // namespace cocos2d
