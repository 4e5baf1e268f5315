/*
 * Wraps an acceleration callback in a listener: init keeps the callback and hands the base a
 * lambda that unwraps the sample from the event.
 */
#include "events/EventListenerAcceleration.h"

#include "events/EventAcceleration.h"

namespace cocos2d {

EventListenerAcceleration* EventListenerAcceleration::create(const Callback& callback) {
    auto* listener = new EventListenerAcceleration();
    listener->init(callback);
    listener->autorelease();
    return listener;
}

bool EventListenerAcceleration::init(const Callback& callback) {
    onAccelerationEvent_ = callback;
    return EventListener::init(Type::ACCELERATION, LISTENER_ID, [this](Event* event) {
        auto* acceleration = static_cast<EventAcceleration*>(event);
        if (onAccelerationEvent_) onAccelerationEvent_(acceleration->getAcceleration(), event);
    });
}

// Going through create gives the copy a lambda bound to itself; a copied lambda would still point
// at this listener.
EventListenerAcceleration* EventListenerAcceleration::clone() { return create(onAccelerationEvent_); }

} // namespace cocos2d
