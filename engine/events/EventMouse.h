#pragma once

#include "events/Event.h"
#include "math/Vec2.h"

namespace cocos2d {

// A mouse button, a move or a scroll of the wheel.
class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };

    explicit EventMouse(MouseEventType mouseEventType) : Event(Type::MOUSE), mouseEventType_(mouseEventType) {}

    MouseEventType getMouseEventType() const { return mouseEventType_; }
    void setCursorPosition(float x, float y) { cursor_ = Vec2(x, y); }
    Vec2 getLocation() const { return cursor_; }
    void setMouseButton(int button) { mouseButton_ = button; }
    int getMouseButton() const { return mouseButton_; }
    void setScrollData(float scrollX, float scrollY) { scroll_ = Vec2(scrollX, scrollY); }
    float getScrollX() const { return scroll_.x; }
    float getScrollY() const { return scroll_.y; }

private:
    MouseEventType mouseEventType_;
    Vec2 cursor_;
    int mouseButton_ = -1;
    Vec2 scroll_;
};

} // namespace cocos2d
