#pragma once

#include "events/ListenerOrder.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace cocos2d {

class EventListener;

// The listeners a dispatcher keeps under one listener id, as a set (each
// listener knows its place in it) and in the order they hear an event (see
// HearsBefore), each placed by itself: a listener added, or one whose place
// may have changed (its priority set, its node moved in the drawing order),
// waits to be placed until an event needs the order, and the rest keep their
// places. A listener that leaves takes its place out at once. A dispatch
// holds the order it began with: a change made meanwhile makes a new one.
class EventListenerList {
public:
    using Order = ListenerOrder;

    EventListenerList();
    EventListenerList(const EventListenerList&) = delete;
    EventListenerList& operator=(const EventListenerList&) = delete;

    void add(EventListener* listener);
    void remove(EventListener* listener);
    // Something that places the listener in the order changed.
    void placeAgain(EventListener* listener);

    bool empty() const { return members_.empty(); }
    const std::vector<EventListener*>& members() const { return members_; }
    // The listeners in the order they hear an event.
    std::shared_ptr<const Order> order();

private:
    void stopWaiting(EventListener* listener);
    // The order to change: a copy of it while a dispatch holds it.
    Order& ownOrder();

    std::vector<EventListener*> members_;
    std::vector<EventListener*> waiting_;
    std::shared_ptr<Order> order_;
};

} // namespace cocos2d
