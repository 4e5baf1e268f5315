#pragma once

#include "events/EventListener.h"

namespace cocos2d {

namespace ui {
class Widget;
}

// Hears the focus move from one widget to another.
class EventListenerFocus : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__cc_focus_event";

    static EventListenerFocus* create();
    EventListenerFocus() = default;

    bool init();
    bool checkAvailable() override { return static_cast<bool>(onFocusChanged); }
    EventListenerFocus* clone() override;

    std::function<void(ui::Widget*, ui::Widget*)> onFocusChanged;
};

} // namespace cocos2d
