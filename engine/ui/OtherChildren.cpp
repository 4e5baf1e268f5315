#include "ui/OtherChildren.h"

#include "2d/Node.h"

namespace cocos2d {
namespace ui {

bool OtherChildren::Before::operator()(const Entry& a, const Entry& b) const {
    if (a.localZOrder != b.localZOrder) return a.localZOrder < b.localZOrder;
    if (a.orderOfArrival != b.orderOfArrival) return a.orderOfArrival < b.orderOfArrival;
    return a.came < b.came;
}

bool OtherChildren::drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

void OtherChildren::add(Node* child) {
    if (!contains(child)) file(child, nextCame_++);
}

void OtherChildren::file(Node* child, uint64_t came) {
    places_[child] = order_.insert(Entry{child->getLocalZOrder(), child->getOrderOfArrival(), came, child}).first;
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
    const uint64_t came = (*place)->came;
    order_.erase(*place);
    file(child, came);
}

void OtherChildren::clear() {
    order_.clear();
    places_ = PointerMap<Order::const_iterator>();
}

} // namespace ui
} // namespace cocos2d
