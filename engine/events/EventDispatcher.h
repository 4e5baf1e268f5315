#pragma once

#include "base/Ref.h"
#include "events/EventListener.h"
#include "events/EventListenerList.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Hands events to the listeners registered for them, in this order:
// listeners of a negative fixed priority (lower first); then the listeners
// tied to nodes, the front-most node first (higher global z order first,
// then the later drawn); then listeners of a fixed priority of 0 or more
// (lower first). Equal fixed priorities keep the order they were added in.
// What a holder's drawing leaves out (a list's items out of view, the pages
// out of a page view's view) hears no touch (see ChildrenLeftOut).
// A listener tied to a node is paused while the node is off the stage and
// goes when the node is cleaned up or destroyed. Listeners added or removed
// while an event is being handed out take effect afterwards; a listener
// removed during a dispatch hears nothing more of it, and is let go once
// the dispatch is over. Touches go first to the one-by-one listeners, then
// what they did not swallow to the all-at-once listeners; once every touch
// is swallowed, no listener after hears of the event. The order is kept
// between events; what changes it places only the listeners it moved (see
// EventListenerList). A node keeps the listeners tied to it, whatever
// dispatcher holds them, so that what happens to the node reaches them
// without a look at any other.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    // A new fixed priority for a listener with one in this dispatcher.
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Calls `visit` with each listener of the id, in the order a dispatch
    // begun now would hand them an event, while it answers true: a walk
    // that stops at a listener reads only the ones in front of it. A touch's
    // are those that would hear it: none of what a holder's drawing leaves
    // out (see ChildrenLeftOut).
    template <class Visit>
    void forEachInHearingOrder(const std::string& listenerId, Visit visit);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasEventListener(const std::string& listenerId) const;

    // What a node tells the dispatchers of the listeners tied to it: they
    // pause when it pauses (leaves the stage), resume when it resumes
    // (enters it), and go when it is cleaned up or destroyed.
    static void pauseListenersOfNode(Node* node);
    static void resumeListenersOfNode(Node* node);
    static void dropListenersOfNode(Node* node);
    // What the tree tells them before it changes: the node, with what is
    // below it, is about to move in the drawing order (its listeners and
    // those below it leave their places, to be placed again), or its global
    // z order is about to change (its own leave theirs), or the group its
    // drawing forms is about to stand elsewhere among the drawing around
    // it (what the group holds leaves its place as one, see ListenerOrder).
    static void listenersBelowWillMove(Node* node);
    static void listenersOfNodeWillMove(Node* node);
    static void groupWillMove(Node* node);

private:
    void addListener(EventListener* listener);
    bool holds(const EventListener* listener) const { return listener->listing().dispatcher == this; }
    void removeListener(EventListener* listener);
    void removeAll(const std::vector<EventListener*>& listeners);
    void forEachListenerOf(Node* target, bool recursive, const std::function<void(EventListener*)>& action);
    void releaseRemoved();
    void dispatchToListeners(const std::string& listenerId, Event* event);
    static bool leftOutMeanwhile(const EventListener* listener);
    void dispatchTouchEvent(EventTouch* event);

    // The listeners of each listener id.
    std::unordered_map<std::string, EventListenerList> listeners_;
    // Removed while an event was being handed out: let go once it is done.
    std::vector<EventListener*> removed_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

template <class Visit>
void EventDispatcher::forEachInHearingOrder(const std::string& listenerId, Visit visit) {
    auto found = listeners_.find(listenerId);
    if (found == listeners_.end()) return;
    const ListenerOrder::Snapshot order = found->second.order();
    order.forEach([&visit](EventListener* listener) { return leftOutMeanwhile(listener) || visit(listener); });
}

} // namespace cocos2d
