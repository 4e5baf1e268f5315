#pragma once

#include "events/ListenerOrder.h"

#include <cstddef>
#include <vector>

namespace cocos2d {

class EventListener;

// The listeners a dispatcher keeps under one listener id, as a set (each
// listener knows its place in it) and in the order they hear an event (see
// HearsBefore), each placed by itself: a listener about to move (its
// priority set, its node moved in the drawing order) leaves its place first
// and waits, with the ones added, to be placed until an event needs the
// order; the rest keep their places. When a good part of the list moves or
// waits at once, the whole list is placed anew in one pass (see
// inHearingOrder). What a drawing group holds moves as one when the group
// moves among the drawing around it (see ListenerOrder). A dispatch holds
// the order it began with: a change made meanwhile leaves it whole, and
// copies only what it changes.
class EventListenerList {
public:
    EventListenerList() = default;
    EventListenerList(const EventListenerList&) = delete;
    EventListenerList& operator=(const EventListenerList&) = delete;

    void add(EventListener* listener);
    void remove(EventListener* listener);
    // Something that places the listener is about to change.
    void unplace(EventListener* listener);
    // The same for listeners of any lists that move together.
    static void unplaceAll(const std::vector<EventListener*>& listeners);

    bool empty() const { return members_.empty(); }
    const std::vector<EventListener*>& members() const { return members_; }
    // The listeners in the order they hear an event.
    ListenerOrder::Snapshot order();

private:
    void wait(EventListener* listener);
    void stopWaiting(EventListener* listener);
    // Every listener leaves its place, to be placed anew in one pass.
    void placeAllAnew();
    // Many listeners, and a good part of the list.
    bool worthPlacingAnew(size_t moving) const { return moving >= 16 && moving * 4 >= members_.size(); }
    bool stands(const EventListener* listener) const;

    std::vector<EventListener*> members_;
    std::vector<EventListener*> waiting_;
    ListenerOrder order_;
    // The listeners standing in the order carry its placing; placing all
    // anew starts another, leaving every listener out at once.
    uint64_t placing_ = 1;
    bool allAnew_ = false;
    // How many of its listeners are about to move together (see unplaceAll).
    size_t moving_ = 0;
};

} // namespace cocos2d
