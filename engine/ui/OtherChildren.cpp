/*
 * Keeps a sorted set of children and a map from each child to its place in that set, so that a
 * child is found by its pointer.
 */
#include "ui/OtherChildren.h"

#include "2d/Node.h"

#include <functional>

namespace cocos2d {
namespace ui {

bool OtherChildren::Before::operator()(const Entry& a, const Entry& b) const {
    if (a.localZOrder != b.localZOrder) return a.localZOrder < b.localZOrder;
    if (a.orderOfArrival != b.orderOfArrival) return a.orderOfArrival < b.orderOfArrival;
    if (a.placement != b.placement) return a.placement < b.placement;
    // This last tie-break keeps two children with equal values from counting as one in the set.
    return std::less<const Node*>()(a.node, b.node);
}

void OtherChildren::add(Node* child) {
    if (!contains(child)) file(child);
}

void OtherChildren::file(Node* child) {
    places_[child] =
        order_.insert(Entry{child->getLocalZOrder(), child->getOrderOfArrival(), child->getPlacement(), child}).first;
}

void OtherChildren::remove(const Node* child) {
    const Order::const_iterator* place = places_.find(child);
    if (!place) return;
    order_.erase(*place);
    places_.erase(child);
}

void OtherChildren::refile(Node* child) {
    const Order::const_iterator* place = places_.find(child);
    if (!place) return;
    // The entry still has the old sort values, so it is erased by its stored place; a search by
    // the new values could miss it.
    order_.erase(*place);
    file(child);
}

void OtherChildren::clear() {
    order_.clear();
    // The stored places are invalid once the set is cleared, so they go with it.
    places_ = PointerMap<Order::const_iterator>();
}

} // namespace ui
} // namespace cocos2d
