#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace cocos2d {

class EventListener;

// The listeners a dispatcher keeps under one listener id, as a set (each
// listener knows its place in it) and in the order they hear an event:
// listeners of a negative fixed priority (lower first), then the listeners
// tied to nodes, the front-most node first (higher global z order first,
// then the later drawn), then listeners of a fixed priority of 0 or more;
// equal places keep the order the listeners were added in.
//
// The order is sorted again only when something that places a listener in
// it changed (a listener added, its priority or node changed, or the scene
// graph changed under listeners tied to nodes), the next time an event
// needs it; a listener that leaves only empties its place, and the empty
// places are closed up once they outnumber the listeners. A dispatch holds
// the order it began with: a change made meanwhile makes a new one.
class EventListenerList {
public:
    using Order = std::vector<EventListener*>;

    EventListenerList() = default;
    EventListenerList(const EventListenerList&) = delete;
    EventListenerList& operator=(const EventListenerList&) = delete;

    void add(EventListener* listener);
    void remove(EventListener* listener);
    // Something that places the listener in the order changed.
    void markUnsorted() { unsorted_ = true; }

    bool empty() const { return members_.empty(); }
    const std::vector<EventListener*>& members() const { return members_; }
    // The listeners in the order they hear an event; null where one left.
    std::shared_ptr<const Order> order();

private:
    bool needsSorting() const;
    void sort();
    void closeUp();
    // The order to change: a copy of it while a dispatch holds it.
    Order& ownOrder();

    std::vector<EventListener*> members_;
    std::shared_ptr<Order> order_;
    size_t vacant_ = 0;
    bool unsorted_ = true;
    bool tiedToNodes_ = false;
    unsigned long treeRevision_ = 0;
};

} // namespace cocos2d
