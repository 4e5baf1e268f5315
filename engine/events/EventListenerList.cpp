#include "events/EventListenerList.h"

#include "events/EventListener.h"

namespace cocos2d {

namespace {

constexpr size_t kNoPlace = EventListener::Listing::kNoPlace;

// Takes the listener at `place` out of `listeners`, the last one taking its
// place; `placeOf` gives where a listener keeps its place.
template <class PlaceOf>
void takeOut(std::vector<EventListener*>& listeners, size_t place, PlaceOf placeOf) {
    EventListener* last = listeners.back();
    listeners[place] = last;
    placeOf(last) = place;
    listeners.pop_back();
}

size_t& placeAmongMembers(EventListener* listener) { return listener->listing().place; }

size_t& placeAmongWaiting(EventListener* listener) { return listener->listing().waitingPlace; }

} // namespace

EventListenerList::EventListenerList() : order_(std::make_shared<Order>()) {}

void EventListenerList::add(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    listing.place = members_.size();
    listing.placed = false;
    listing.waitingPlace = kNoPlace;
    members_.push_back(listener);
    placeAgain(listener);
}

void EventListenerList::remove(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    takeOut(members_, listing.place, placeAmongMembers);
    stopWaiting(listener);
    if (!listing.placed) return;
    Order& order = ownOrder(); // may move the listener's place into a copy
    order.erase(listing.orderPlace);
    listing.placed = false;
}

void EventListenerList::placeAgain(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    if (listing.waitingPlace != kNoPlace) return;
    listing.waitingPlace = waiting_.size();
    waiting_.push_back(listener);
}

void EventListenerList::stopWaiting(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    if (listing.waitingPlace == kNoPlace) return;
    takeOut(waiting_, listing.waitingPlace, placeAmongWaiting);
    listing.waitingPlace = kNoPlace;
}

// The waiting listeners leave their old places first, so that each one
// placed meets only listeners whose places still hold.
std::shared_ptr<const EventListenerList::Order> EventListenerList::order() {
    if (waiting_.empty()) return order_;
    Order& order = ownOrder();
    for (EventListener* listener : waiting_) {
        EventListener::Listing& listing = listener->listing();
        if (listing.placed) order.erase(listing.orderPlace);
    }
    for (EventListener* listener : waiting_) {
        EventListener::Listing& listing = listener->listing();
        listing.orderPlace = order.insert(listener);
        listing.placed = true;
        listing.waitingPlace = kNoPlace;
    }
    waiting_.clear();
    return order_;
}

EventListenerList::Order& EventListenerList::ownOrder() {
    if (order_.use_count() > 1) {
        order_ = std::make_shared<Order>(*order_);
        for (auto place = order_->begin(); place != order_->end(); ++place) (*place)->listing().orderPlace = place;
    }
    return *order_;
}

} // namespace cocos2d
