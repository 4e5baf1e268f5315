#pragma once

#include "events/Event.h"
#include "math/Vec2.h"

namespace cocos2d {

// A mouse button, a move or a scroll of the wheel. The cursor is kept in
// the scene's points (origin bottom left) and in the view's points (origin
// top left), with where it was before and where the press began.
class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };

    explicit EventMouse(MouseEventType mouseEventType) : Event(Type::MOUSE), mouseEventType_(mouseEventType) {}

    MouseEventType getMouseEventType() const { return mouseEventType_; }

    void setCursorPosition(float x, float y);
    // The same point in the view's points, for getLocationInView.
    void setCursorPositionInView(float x, float y) { viewPoint_ = Vec2(x, y); }
    void setPreviousPosition(const Vec2& point, const Vec2& pointInView);
    void setStartPosition(const Vec2& point, const Vec2& pointInView);
    float getCursorX() const { return point_.x; }
    float getCursorY() const { return point_.y; }
    Vec2 getLocation() const { return point_; }
    Vec2 getLocationInView() const { return viewPoint_; }
    Vec2 getPreviousLocation() const { return previousPoint_; }
    Vec2 getPreviousLocationInView() const { return previousViewPoint_; }
    Vec2 getStartLocation() const { return startPoint_; }
    Vec2 getStartLocationInView() const { return startViewPoint_; }
    Vec2 getDelta() const { return point_ - previousPoint_; }

    void setMouseButton(int button) { mouseButton_ = button; }
    int getMouseButton() const { return mouseButton_; }
    void setScrollData(float scrollX, float scrollY) { scroll_ = Vec2(scrollX, scrollY); }
    float getScrollX() const { return scroll_.x; }
    float getScrollY() const { return scroll_.y; }

private:
    MouseEventType mouseEventType_;
    Vec2 point_;
    Vec2 viewPoint_;
    Vec2 previousPoint_;
    Vec2 previousViewPoint_;
    Vec2 startPoint_;
    Vec2 startViewPoint_;
    int mouseButton_ = -1;
    Vec2 scroll_;
};

} // namespace cocos2d
