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
// copies only what it changes. A list of touch listeners leaves out of its
// order the listeners of nodes that a holder's drawing leaves out (see
// ChildrenLeftOut), which hear no touch: they wait aside, to be placed when
// their holder draws them again.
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

    // From now on, listeners of nodes left out of the drawing stay out of
    // the order; whether the list of the listener does.
    void leaveOutUndrawn() { leavesOutUndrawn_ = true; }
    static bool leavesOutUndrawnOf(const EventListener* listener);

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
    // Whether the listener is left out of the order now, and whether it is
    // set aside as left out.
    bool isLeftOut(const EventListener* listener) const;
    static bool isAside(const EventListener* listener);
    static void setAside(EventListener* listener);

    std::vector<EventListener*> members_;
    std::vector<EventListener*> waiting_;
    ListenerOrder order_;
    // The listeners standing in the order carry its placing; placing all
    // anew starts another, leaving every listener out at once.
    uint64_t placing_ = 1;
    bool allAnew_ = false;
    bool leavesOutUndrawn_ = false;
    // How many of its listeners are about to move together (see unplaceAll).
    size_t moving_ = 0;
};

} // namespace cocos2d
