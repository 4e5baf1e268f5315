/*
 * Sends a mouse event to the handler for its type. The lambda from init asks handlerFor when the
 * event arrives, so handlers set or replaced after create take effect.
 */
#include "events/EventListenerMouse.h"

#include "events/EventMouse.h"

namespace cocos2d {

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerMouse::init() {
    return EventListener::init(Type::MOUSE, LISTENER_ID, [this](Event* event) {
        auto* mouse = static_cast<EventMouse*>(event);
        const MouseHandler& handler = handlerFor(mouse);
        if (handler) handler(mouse);
    });
}

const EventListenerMouse::MouseHandler& EventListenerMouse::handlerFor(const EventMouse* event) const {
    // The function returns a reference, so the empty handler needs static storage; a type with no
    // handler of its own, such as MOUSE_NONE, gets it, and the lambda in init then calls nothing.
    static const MouseHandler none;
    switch (event->getMouseEventType()) {
    case EventMouse::MouseEventType::MOUSE_DOWN: return onMouseDown;
    case EventMouse::MouseEventType::MOUSE_UP: return onMouseUp;
    case EventMouse::MouseEventType::MOUSE_MOVE: return onMouseMove;
    case EventMouse::MouseEventType::MOUSE_SCROLL: return onMouseScroll;
    default: return none;
    }
}

EventListenerMouse* EventListenerMouse::clone() {
    EventListenerMouse* copy = create();
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

} // namespace cocos2d
