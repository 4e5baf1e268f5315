/*
 * Sets the cursor's current, previous and starting points in scene and view form.
 */
#include "events/EventMouse.h"

namespace cocos2d {

void EventMouse::setCursorPosition(float x, float y) {
    point_ = Vec2(x, y);
    // Overwrites the view point as well, so setCursorPositionInView has to come after this call.
    viewPoint_ = point_;
}

void EventMouse::setPreviousPosition(const Vec2& point, const Vec2& pointInView) {
    previousPoint_ = point;
    previousViewPoint_ = pointInView;
}

void EventMouse::setStartPosition(const Vec2& point, const Vec2& pointInView) {
    startPoint_ = point;
    startViewPoint_ = pointInView;
}

} // namespace cocos2d
