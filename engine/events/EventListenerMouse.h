/*
 * Declares a listener with one optional handler for each of button down, button up, move and
 * scroll.
 */
#pragma once

#include "events/EventListener.h"

namespace cocos2d {

class EventMouse;

// Hears the mouse's buttons, moves and wheel.
class EventListenerMouse : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__cc_mouse";
    using MouseHandler = std::function<void(EventMouse*)>;

    static EventListenerMouse* create();
    EventListenerMouse() = default;

    bool init();
    // Unlike the keyboard and touch listeners, this one is available even with no handler set.
    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

    MouseHandler onMouseDown;
    MouseHandler onMouseUp;
    MouseHandler onMouseMove;
    MouseHandler onMouseScroll;

private:
    const MouseHandler& handlerFor(const EventMouse* event) const;
};

} // namespace cocos2d
