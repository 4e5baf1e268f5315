/*
 * Delivers the touches still left in a touch event in a single call. The lambda from init leads to
 * handleEvent, which takes the touches and has handlerFor pick the handler by phase; clone copies
 * the four handlers onto a new listener with a lambda of its own.
 */
#include "events/EventListenerTouchAllAtOnce.h"

#include "events/EventTouch.h"

namespace cocos2d {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchAllAtOnce::init() {
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID,
                               [this](Event* event) { handleEvent(static_cast<EventTouch*>(event)); });
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    EventListenerTouchAllAtOnce* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

const EventListenerTouchAllAtOnce::TouchesHandler& EventListenerTouchAllAtOnce::handlerFor(
    const EventTouch* event) const {
    switch (event->getEventCode()) {
    case EventTouch::EventCode::BEGAN: return onTouchesBegan;
    case EventTouch::EventCode::MOVED: return onTouchesMoved;
    case EventTouch::EventCode::ENDED: return onTouchesEnded;
    // CANCELLED is the code that ends up here.
    default: return onTouchesCancelled;
    }
}

void EventListenerTouchAllAtOnce::handleEvent(EventTouch* event) {
    // A copy, so a handler that swallows a touch does not change the list it is reading.
    const std::vector<Touch*> touches = event->getTouches();
    const TouchesHandler& handler = handlerFor(event);
    if (!touches.empty() && handler) handler(touches, event);
}

} // namespace cocos2d
