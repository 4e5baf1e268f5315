/*
 * Turns a focus event into a call with two widgets, the one losing the focus first and the one
 * gaining it second.
 */
#include "events/EventListenerFocus.h"

#include "events/EventFocus.h"

namespace cocos2d {

EventListenerFocus* EventListenerFocus::create() {
    auto* listener = new EventListenerFocus();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerFocus::init() {
    return EventListener::init(Type::FOCUS, LISTENER_ID, [this](Event* event) {
        auto* focus = static_cast<EventFocus*>(event);
        if (onFocusChanged) onFocusChanged(focus->getWidgetLoseFocus(), focus->getWidgetGetFocus());
    });
}

EventListenerFocus* EventListenerFocus::clone() {
    EventListenerFocus* copy = create();
    // create takes no handler, so it has to be carried over by hand.
    copy->onFocusChanged = onFocusChanged;
    return copy;
}

} // namespace cocos2d
