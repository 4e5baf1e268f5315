/*
 * Declares a listener with separate handlers for key down and key up, both empty until the caller
 * fills them.
 */
#pragma once

#include "events/EventKeyboard.h"
#include "events/EventListener.h"

namespace cocos2d {

// Hears keys pressed and released.
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__cc_keyboard";
    using KeyHandler = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    EventListenerKeyboard() = default;

    bool init();
    // One handler is enough: a listener with just onKeyReleased set is available and ignores
    // presses.
    bool checkAvailable() override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() override;

    KeyHandler onKeyPressed;
    KeyHandler onKeyReleased;
};

} // namespace cocos2d
