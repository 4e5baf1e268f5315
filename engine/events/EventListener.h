#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace cocos2d {

class Event;
class EventDispatcher;
class EventListenerList;
class Node;

// Receives the events whose listener id it carries. A listener is added to
// a dispatcher either tied to a node (it then hears events in the node's
// drawing order, front-most first, and lives and pauses with the node) or
// with a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, ACCELERATION, FOCUS,
                      GAME_CONTROLLER, CUSTOM };
    using ListenerID = std::string;

    // Sets the kind, the id and the callback that receives the events.
    bool init(Type type, const ListenerID& listenerId, const std::function<void(Event*)>& callback);

    Type getType() const { return type_; }
    const ListenerID& getListenerId() const { return listenerId_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the listener has what it needs to receive events.
    virtual bool checkAvailable() { return static_cast<bool>(onEvent_); }
    // A new listener of the same class with the same callbacks (autoreleased),
    // not added anywhere; null for the base class.
    virtual EventListener* clone() { return nullptr; }

    // Called by the dispatcher.
    void handle(Event* event) {
        if (onEvent_) onEvent_(event);
    }

    // Dispatcher bookkeeping.
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    int getFixedPriority() const { return fixedPriority_; }
    // A change made while the listener is registered has its list place it
    // again before the next event.
    void setFixedPriority(int priority);
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    unsigned long getArrival() const { return arrival_; }
    void setArrival(unsigned long arrival) { arrival_ = arrival; }
    // Where a dispatcher lists it, kept by that dispatcher: the entry of the
    // listeners of the id it was added with, its place among them, the
    // placing of their order it stands in (see EventListenerList) and its
    // place among those waiting to be placed, and the node it was added with
    // and its place among that node's listeners (its own id and node may
    // change meanwhile; its order follows that node).
    struct Listing {
        static constexpr size_t kNoPlace = static_cast<size_t>(-1);
        EventDispatcher* dispatcher = nullptr;
        std::pair<const ListenerID, EventListenerList>* entry = nullptr;
        size_t place = 0;
        uint64_t placing = 0;
        size_t waitingPlace = kNoPlace;
        Node* node = nullptr;
        size_t nodePlace = 0;
    };
    const Listing& listing() const { return listing_; }
    Listing& listing() { return listing_; }

protected:
    EventListener() = default;

private:
    Type type_ = Type::UNKNOWN;
    ListenerID listenerId_;
    std::function<void(Event*)> onEvent_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
    unsigned long arrival_ = 0;
    Listing listing_;
};

} // namespace cocos2d
