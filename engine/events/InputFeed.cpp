/*
 * Turns raw window input into engine events and sends them through the director's dispatcher
 * before returning. Touch calls share one path, which finds or makes the Touch of each finger id,
 * updates its point, sends one event for the whole batch and then drops the fingers that ended.
 * Mouse calls share another, which remembers the last cursor point and the last press between
 * calls. Both convert positions with viewToScene first.
 */
#include "events/InputFeed.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "events/EventDispatcher.h"
#include "events/EventKeyboard.h"
#include "events/Touch.h"

#include <vector>

namespace cocos2d {

InputFeed* InputFeed::getInstance() {
    static InputFeed feed;
    return &feed;
}

Vec2 InputFeed::viewToScene(float x, float y) const {
    GLView* view = Director::getInstance()->getOpenGLView();
    // With no view, or a scale that can't be divided by, the point comes back unchanged.
    if (!view || view->getScaleX() <= 0.0f || view->getScaleY() <= 0.0f) return Vec2(x, y);
    const Size& frame = view->getFrameSize();
    const Size& design = view->getDesignResolutionSize();
    const float width = design.width * view->getScaleX();
    const float height = design.height * view->getScaleY();
    // The scaled design area sits centred in the frame. With a 1000x600 frame, a 400x300 design
    // and scale 2, the area is 800x600, left is 100 and bottom 0, so view point (300, 100) becomes
    // (100, 250).
    const float left = (frame.width - width) / 2.0f;
    const float bottom = (frame.height - height) / 2.0f;
    return Vec2((x - left) / view->getScaleX(), (bottom + height - y) / view->getScaleY());
}

Touch* InputFeed::touchFor(EventTouch::EventCode code, intptr_t id) {
    auto found = touches_.find(id);
    if (found != touches_.end()) return found->second;
    // Only a begin makes a Touch, and only while fewer than MAX_TOUCHES are held. A finger turned
    // away here stays unknown, so its moves and end are skipped too.
    if (code != EventTouch::EventCode::BEGAN || touches_.size() >= MAX_TOUCHES) return nullptr;
    auto* touch = new Touch();
    touches_[id] = touch;
    return touch;
}

void InputFeed::dispatchTouches(EventTouch::EventCode code, int count, const intptr_t ids[], const float xs[],
                                const float ys[]) {
    std::vector<Touch*> touches;
    std::vector<intptr_t> ending;
    for (int i = 0; i < count; ++i) {
        Touch* touch = touchFor(code, ids[i]);
        if (!touch) continue;
        const Vec2 point = viewToScene(xs[i], ys[i]);
        touch->setTouchInfo(static_cast<int>(ids[i]), point.x, point.y);
        touches.push_back(touch);
        if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) ending.push_back(ids[i]);
    }
    if (!touches.empty()) {
        EventTouch event;
        event.setEventCode(code);
        event.setTouches(touches);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
    // Released only after the dispatch, as the event carries these pointers. An id listed twice is
    // released once: the second lookup finds nothing.
    for (intptr_t id : ending) {
        auto found = touches_.find(id);
        if (found == touches_.end()) continue;
        found->second->release();
        touches_.erase(found);
    }
}

void InputFeed::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchTouches(EventTouch::EventCode::BEGAN, count, ids, xs, ys);
}

void InputFeed::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchTouches(EventTouch::EventCode::MOVED, count, ids, xs, ys);
}

void InputFeed::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchTouches(EventTouch::EventCode::ENDED, count, ids, xs, ys);
}

void InputFeed::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    dispatchTouches(EventTouch::EventCode::CANCELLED, count, ids, xs, ys);
}

void InputFeed::dispatchMouse(EventMouse::MouseEventType type, float x, float y, int button, float scrollX,
                              float scrollY) {
    // Copied before the members are overwritten, so the event can report where the cursor was at
    // the previous mouse call of whatever type.
    const Vec2 previous = mousePoint_;
    const Vec2 previousInView = mouseViewPoint_;
    mousePoint_ = viewToScene(x, y);
    mouseViewPoint_ = Vec2(x, y);
    // The press point holds until the next press, so later moves, scrolls and the release report
    // it as their start.
    if (type == EventMouse::MouseEventType::MOUSE_DOWN) {
        pressPoint_ = mousePoint_;
        pressViewPoint_ = mouseViewPoint_;
    }
    EventMouse event(type);
    event.setCursorPosition(mousePoint_.x, mousePoint_.y);
    event.setCursorPositionInView(x, y);
    event.setPreviousPosition(previous, previousInView);
    event.setStartPosition(pressPoint_, pressViewPoint_);
    event.setMouseButton(button);
    event.setScrollData(scrollX, scrollY);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void InputFeed::handleMouseDown(float x, float y, int button) {
    dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, x, y, button, 0.0f, 0.0f);
}

void InputFeed::handleMouseUp(float x, float y, int button) {
    dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, x, y, button, 0.0f, 0.0f);
}

void InputFeed::handleMouseMove(float x, float y) {
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, x, y, -1, 0.0f, 0.0f);
}

void InputFeed::handleMouseScroll(float x, float y, float scrollX, float scrollY) {
    dispatchMouse(EventMouse::MouseEventType::MOUSE_SCROLL, x, y, -1, scrollX, scrollY);
}

void InputFeed::handleKey(int keyCode, bool pressed) {
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// No end or cancel event is sent. Later moves and ends of these fingers are ignored until they
// begin again.
void InputFeed::reset() {
    for (auto& entry : touches_) entry.second->release();
    touches_.clear();
}

} // namespace cocos2d
