#pragma once

#include "base/Ref.h"

#include <functional>
#include <string>

namespace cocos2d {

class Event;
class EventCustom;
class Node;

// Receives the events whose listener id it carries.
class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, ACCELERATION, FOCUS,
                      GAME_CONTROLLER, CUSTOM };
    using ListenerID = std::string;

    Type getType() const { return type_; }
    const ListenerID& getListenerId() const { return listenerId_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual bool checkAvailable() { return static_cast<bool>(onEvent_); }

    // Called by the dispatcher.
    void handle(Event* event) {
        if (onEvent_) onEvent_(event);
    }

    // Dispatcher bookkeeping.
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }

protected:
    EventListener(Type type, const ListenerID& id, std::function<void(Event*)> onEvent)
        : type_(type), listenerId_(id), onEvent_(std::move(onEvent)) {}

    void setOnEvent(std::function<void(Event*)> onEvent) { onEvent_ = std::move(onEvent); }

private:
    Type type_;
    ListenerID listenerId_;
    std::function<void(Event*)> onEvent_;
    bool enabled_ = true;
    bool registered_ = false;
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
};

// Listens for the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

private:
    EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
};

} // namespace cocos2d
