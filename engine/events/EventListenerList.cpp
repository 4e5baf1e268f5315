#include "events/EventListenerList.h"

#include "2d/Node.h"
#include "events/EventListener.h"

#include <algorithm>
#include <unordered_map>

namespace cocos2d {

namespace {

constexpr size_t kNoPlace = static_cast<size_t>(-1);

// Numbers the nodes of a tree in drawing order: children below zero, the
// node, then the other children.
void numberInDrawingOrder(Node* node, std::unordered_map<Node*, size_t>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children.at(i), order);
    }
    order[node] = order.size();
    for (; i < children.size(); ++i) numberInDrawingOrder(children.at(i), order);
}

Node* rootOf(Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

bool fixedBefore(const EventListener* a, const EventListener* b) {
    if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
    return a->getArrival() < b->getArrival();
}

// The listeners tied to nodes, front-most first: the trees of their nodes
// are numbered in drawing order, each tree once, in the order the listeners
// name them.
void sortFrontMostFirst(std::vector<EventListener*>& listeners) {
    std::unordered_map<Node*, size_t> order;
    for (EventListener* listener : listeners) {
        Node* root = rootOf(listener->getAssociatedNode());
        if (!order.count(root)) numberInDrawingOrder(root, order);
    }
    std::stable_sort(listeners.begin(), listeners.end(), [&order](EventListener* a, EventListener* b) {
        Node* na = a->getAssociatedNode();
        Node* nb = b->getAssociatedNode();
        if (na->getGlobalZOrder() != nb->getGlobalZOrder()) return na->getGlobalZOrder() > nb->getGlobalZOrder();
        if (na != nb) return order[na] > order[nb];
        return a->getArrival() < b->getArrival();
    });
}

} // namespace

void EventListenerList::add(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    listing.place = members_.size();
    listing.orderPlace = kNoPlace;
    members_.push_back(listener);
    unsorted_ = true;
}

// The last member takes the listener's place in the set; its place in the
// order is emptied, unless the order is to be sorted again anyway.
void EventListenerList::remove(EventListener* listener) {
    const EventListener::Listing& listing = listener->listing();
    EventListener* last = members_.back();
    members_[listing.place] = last;
    last->listing().place = listing.place;
    members_.pop_back();
    if (unsorted_ || !order_ || listing.orderPlace >= order_->size() || (*order_)[listing.orderPlace] != listener) {
        return;
    }
    ownOrder()[listing.orderPlace] = nullptr;
    ++vacant_;
}

std::shared_ptr<const EventListenerList::Order> EventListenerList::order() {
    if (needsSorting()) {
        sort();
    } else if (vacant_ > members_.size()) {
        closeUp();
    }
    return order_;
}

bool EventListenerList::needsSorting() const {
    return unsorted_ || !order_ || (tiedToNodes_ && treeRevision_ != Node::treeRevision());
}

void EventListenerList::sort() {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> tied;
    for (EventListener* listener : members_) (listener->getAssociatedNode() ? tied : fixed).push_back(listener);
    std::sort(fixed.begin(), fixed.end(), fixedBefore);
    if (!tied.empty()) sortFrontMostFirst(tied);
    const auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->getFixedPriority() >= 0; });
    auto sorted = std::make_shared<Order>();
    sorted->reserve(members_.size());
    sorted->insert(sorted->end(), fixed.begin(), firstNonNegative);
    sorted->insert(sorted->end(), tied.begin(), tied.end());
    sorted->insert(sorted->end(), firstNonNegative, fixed.end());
    for (size_t i = 0; i < sorted->size(); ++i) (*sorted)[i]->listing().orderPlace = i;
    order_ = std::move(sorted);
    vacant_ = 0;
    unsorted_ = false;
    tiedToNodes_ = !tied.empty();
    treeRevision_ = Node::treeRevision();
}

void EventListenerList::closeUp() {
    auto closed = std::make_shared<Order>();
    closed->reserve(members_.size());
    for (EventListener* listener : *order_) {
        if (!listener) continue;
        listener->listing().orderPlace = closed->size();
        closed->push_back(listener);
    }
    order_ = std::move(closed);
    vacant_ = 0;
}

EventListenerList::Order& EventListenerList::ownOrder() {
    if (order_.use_count() > 1) order_ = std::make_shared<Order>(*order_);
    return *order_;
}

} // namespace cocos2d
