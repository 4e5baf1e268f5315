#pragma once

#include "events/Event.h"

namespace cocos2d {

namespace ui {
class Widget;
}

// The focus moving from one widget to another (either may be null).
class EventFocus : public Event {
public:
    EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)
        : Event(Type::FOCUS), widgetLoseFocus_(widgetLoseFocus), widgetGetFocus_(widgetGetFocus) {}

    ui::Widget* getWidgetLoseFocus() const { return widgetLoseFocus_; }
    ui::Widget* getWidgetGetFocus() const { return widgetGetFocus_; }

private:
    ui::Widget* widgetLoseFocus_;
    ui::Widget* widgetGetFocus_;
};

} // namespace cocos2d
