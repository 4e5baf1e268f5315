/*
 * Routes a key event to the pressed or the released handler, looked up when the event arrives, so
 * handlers may be set or changed after create.
 */
#include "events/EventListenerKeyboard.h"

namespace cocos2d {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::init() {
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        // When the chosen handler is empty the event is dropped; the other one is not tried.
        const KeyHandler& handler = key->isPressed() ? onKeyPressed : onKeyReleased;
        if (handler) handler(key->getKeyCode(), event);
    });
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace cocos2d
