#pragma once

#include <set>

namespace cocos2d {

class EventListener;

// Whether listener `a` hears an event before listener `b` of the same
// dispatcher and id: listeners of a negative fixed priority (lower first),
// then the listeners tied to nodes, the front-most node first (higher global
// z order first, then the later drawn: a node's children of negative local z
// are drawn before it, the others after it, siblings in local z order and
// then order of arrival), then listeners of a fixed priority of 0 or more
// (lower first); equal places in the order they were added. Nodes of trees
// apart come in an order that holds while the trees stay apart.
//
// A listener's place follows the node it was added with and its fixed
// priority; what changes either has its list place it again (see
// EventListenerList), so that the places in an order stay comparable.
struct HearsBefore {
    bool operator()(const EventListener* a, const EventListener* b) const;
};

using ListenerOrder = std::multiset<EventListener*, HearsBefore>;

} // namespace cocos2d
