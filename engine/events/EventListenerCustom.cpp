/*
 * Ties a callback to an event name by using the name as the listener id; the lambda given to the
 * base calls the kept callback, or nothing when it is empty.
 */
#include "events/EventListenerCustom.h"

#include "events/Event.h"

namespace cocos2d {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    auto* listener = new EventListenerCustom();
    listener->init(eventName, callback);
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::init(const std::string& eventName, const Callback& callback) {
    onCustomEvent_ = callback;
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (onCustomEvent_) onCustomEvent_(static_cast<EventCustom*>(event));
    });
}

// The id doubles as the event name, so it is enough to rebuild the listener.
EventListenerCustom* EventListenerCustom::clone() { return create(getListenerId(), onCustomEvent_); }

} // namespace cocos2d
