#pragma once

#include "events/Event.h"

namespace cocos2d {

// A key pressed or released. Key codes are the view's numbers for its keys.
class EventKeyboard : public Event {
public:
    enum class KeyCode : int { KEY_NONE = 0 };

    EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), keyCode_(keyCode), isPressed_(isPressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return isPressed_; }

private:
    KeyCode keyCode_;
    bool isPressed_;
};

} // namespace cocos2d
