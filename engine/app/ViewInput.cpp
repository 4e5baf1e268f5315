/*
 * Turns window input in frame pixels into engine events and sends them at once through the
 * director's dispatcher; typed characters and editing keys go to the input-method dispatcher
 * instead. The four touch phases share one routine, which keeps a Touch for each finger id from
 * its beginning until it ends or is cancelled. Mouse events carry points remembered from earlier
 * ones, and the left button doubles as finger 0, its touch going out before the mouse event.
 */
#include "app/ViewInput.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "base/UTF8.h"
#include "events/EventDispatcher.h"
#include "events/EventKeyboard.h"
#include "events/EventTouch.h"
#include "events/IMEDispatcher.h"
#include "events/Touch.h"

#include <epoxy/gl.h> // before GLFW, which would otherwise bring the system's GL header
#include <GLFW/glfw3.h>

#include <vector>

namespace cocos2d {

namespace {

void dispatch(Event* event) { Director::getInstance()->getEventDispatcher()->dispatchEvent(event); }

// The engine's key codes of the window system's keys.
struct KeyRange {
    // Both ends belong to the range, and the codes rise in step with the keys. A single key is a
    // range whose ends are the same.
    int firstWindowKey;
    int lastWindowKey;
    int firstCode;
};

// F12 lies 11 past F1, so it gets 47 + 11 = 58. The keypad digits share the codes 76 to 85 with
// the digit row, and both Enter keys give 35, so a listener cannot tell them apart by code.
const KeyRange keyRanges[] = {
    {GLFW_KEY_A, GLFW_KEY_Z, 124},          {GLFW_KEY_0, GLFW_KEY_9, 76},
    {GLFW_KEY_KP_0, GLFW_KEY_KP_9, 76},     {GLFW_KEY_F1, GLFW_KEY_F12, 47},
    {GLFW_KEY_PAUSE, GLFW_KEY_PAUSE, 1},    {GLFW_KEY_SCROLL_LOCK, GLFW_KEY_SCROLL_LOCK, 2},
    {GLFW_KEY_PRINT_SCREEN, GLFW_KEY_PRINT_SCREEN, 3},
    {GLFW_KEY_ESCAPE, GLFW_KEY_ESCAPE, 6},  {GLFW_KEY_BACKSPACE, GLFW_KEY_BACKSPACE, 7},
    {GLFW_KEY_TAB, GLFW_KEY_TAB, 8},        {GLFW_KEY_ENTER, GLFW_KEY_ENTER, 35},
    {GLFW_KEY_CAPS_LOCK, GLFW_KEY_CAPS_LOCK, 11},
    {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_LEFT_SHIFT, 12},     {GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_SHIFT, 13},
    {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_CONTROL, 14}, {GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_RIGHT_CONTROL, 15},
    {GLFW_KEY_LEFT_ALT, GLFW_KEY_LEFT_ALT, 16},         {GLFW_KEY_RIGHT_ALT, GLFW_KEY_RIGHT_ALT, 17},
    {GLFW_KEY_MENU, GLFW_KEY_MENU, 18},     {GLFW_KEY_INSERT, GLFW_KEY_INSERT, 20},
    {GLFW_KEY_HOME, GLFW_KEY_HOME, 21},     {GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_UP, 22},
    {GLFW_KEY_DELETE, GLFW_KEY_DELETE, 23}, {GLFW_KEY_END, GLFW_KEY_END, 24},
    {GLFW_KEY_PAGE_DOWN, GLFW_KEY_PAGE_DOWN, 25},
    {GLFW_KEY_LEFT, GLFW_KEY_LEFT, 26},     {GLFW_KEY_RIGHT, GLFW_KEY_RIGHT, 27},
    {GLFW_KEY_UP, GLFW_KEY_UP, 28},         {GLFW_KEY_DOWN, GLFW_KEY_DOWN, 29},
    {GLFW_KEY_NUM_LOCK, GLFW_KEY_NUM_LOCK, 30},
    {GLFW_KEY_KP_ADD, GLFW_KEY_KP_ADD, 31}, {GLFW_KEY_KP_SUBTRACT, GLFW_KEY_KP_SUBTRACT, 32},
    {GLFW_KEY_KP_MULTIPLY, GLFW_KEY_KP_MULTIPLY, 33},   {GLFW_KEY_KP_DIVIDE, GLFW_KEY_KP_DIVIDE, 34},
    {GLFW_KEY_KP_ENTER, GLFW_KEY_KP_ENTER, 35},         {GLFW_KEY_SPACE, GLFW_KEY_SPACE, 59},
    {GLFW_KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE, 67},     {GLFW_KEY_COMMA, GLFW_KEY_COMMA, 72},
    {GLFW_KEY_MINUS, GLFW_KEY_MINUS, 73},   {GLFW_KEY_PERIOD, GLFW_KEY_PERIOD, 74},
    {GLFW_KEY_SLASH, GLFW_KEY_SLASH, 75},   {GLFW_KEY_SEMICOLON, GLFW_KEY_SEMICOLON, 87},
    {GLFW_KEY_EQUAL, GLFW_KEY_EQUAL, 89},   {GLFW_KEY_LEFT_BRACKET, GLFW_KEY_LEFT_BRACKET, 119},
    {GLFW_KEY_BACKSLASH, GLFW_KEY_BACKSLASH, 120},      {GLFW_KEY_RIGHT_BRACKET, GLFW_KEY_RIGHT_BRACKET, 121},
    {GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_GRAVE_ACCENT, 123},
};

} // namespace

ViewInput::~ViewInput() { reset(); }

// Gives back the map's reference to each touch without sending an ended or cancelled event. Later
// moves and ends of those fingers are ignored until they begin again.
void ViewInput::reset() {
    for (auto& entry : touches_) entry.second->release();
    touches_.clear();
    leftButtonDown_ = false;
}

int ViewInput::keyCodeOf(int windowKey) {
    for (const KeyRange& range : keyRanges) {
        if (windowKey >= range.firstWindowKey && windowKey <= range.lastWindowKey) {
            return range.firstCode + (windowKey - range.firstWindowKey);
        }
    }
    return 0;
}

Vec2 ViewInput::viewPoint(float x, float y) const { return view_->frameToDesign(Vec2(x, y)); }

// Mouse events use this point as their cursor position, while touches are given the view point,
// without the convertToGL step.
Vec2 ViewInput::scenePoint(float x, float y) const { return Director::getInstance()->convertToGL(viewPoint(x, y)); }

// Sorts out the fingers that count, updates their touches and sends one event for all of them, or
// none when no finger is left. The three arrays run in parallel and must hold at least `count`
// entries.
void ViewInput::dispatchTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]) {
    // The event holds its touches, so that a listener closing the view
    // (which forgets every finger) leaves them alive until it is over.
    std::vector<Touch*> touches;
    for (int i = 0; i < count; ++i) {
        auto found = touches_.find(ids[i]);
        if (phase == Phase::BEGAN) {
            // A finger refused here has no entry, so its moves and its end are dropped as well,
            // even if another finger lifts in the meantime.
            if (found != touches_.end() || touches_.size() >= MAX_TOUCHES) continue; // already down, or too many
            // The map owns the reference that a new Touch starts with, until the finger ends or
            // reset runs.
            found = touches_.emplace(ids[i], new Touch()).first;
        } else if (found == touches_.end()) {
            continue; // never began
        }
        Touch* touch = found->second;
        const Vec2 point = viewPoint(xs[i], ys[i]);
        touch->setTouchInfo(ids[i], point.x, point.y);
        // A second reference, held until the loop at the end. It must be taken before the release
        // below, which gives up the map's one.
        touch->retain();
        touches.push_back(touch);
        if (phase == Phase::ENDED || phase == Phase::CANCELLED) {
            // The finger is forgotten before the event goes out, so its id is already free while
            // the listeners run.
            touches_.erase(found);
            touch->release();
        }
    }
    if (!touches.empty()) {
        EventTouch event;
        static const EventTouch::EventCode codes[] = {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED,
                                                      EventTouch::EventCode::ENDED, EventTouch::EventCode::CANCELLED};
        // The phase is the index into the table, so both must keep the same order: ENDED is 2 and
        // picks the third entry.
        event.setEventCode(codes[static_cast<int>(phase)]);
        event.setTouches(touches);
        dispatch(&event);
    }
    for (Touch* touch : touches) touch->release();
}

void ViewInput::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(Phase::BEGAN, count, ids, xs, ys);
}

void ViewInput::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(Phase::MOVED, count, ids, xs, ys);
}

void ViewInput::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(Phase::ENDED, count, ids, xs, ys);
}

void ViewInput::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    dispatchTouches(Phase::CANCELLED, count, ids, xs, ys);
}

void ViewInput::dispatchMouse(EventMouse::MouseEventType type, float x, float y, int button, float scrollX,
                              float scrollY) {
    // Copied before the new point overwrites them, as the event reports both.
    const Vec2 previous = mousePoint_;
    const Vec2 previousInView = mouseViewPoint_;
    mousePoint_ = scenePoint(x, y);
    mouseViewPoint_ = Vec2(x, y);
    // A press of any button moves the start point; moves, scrolls and releases keep reporting the
    // last one.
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
    dispatch(&event);
}

void ViewInput::mouseButton(int button, bool pressed, float x, float y) {
    const int id = 0;
    // A repeated press or release of the left button sends no second touch, but the mouse event
    // below goes out each time.
    if (button == GLFW_MOUSE_BUTTON_LEFT && pressed != leftButtonDown_) {
        // Set before the touch is sent, so that a reset made by a listener meanwhile is not
        // overwritten.
        leftButtonDown_ = pressed;
        if (pressed) {
            // The addresses of the single values serve as arrays of one.
            touchesBegan(1, &id, &x, &y);
        } else {
            touchesEnded(1, &id, &x, &y);
        }
    }
    dispatchMouse(pressed ? EventMouse::MouseEventType::MOUSE_DOWN : EventMouse::MouseEventType::MOUSE_UP, x, y,
                  button, 0.0f, 0.0f);
}

void ViewInput::mouseMoved(float x, float y) {
    const int id = 0;
    if (leftButtonDown_) touchesMoved(1, &id, &x, &y);
    // No button changes in a move, so it passes -1, which is none of GLFW's buttons, as they count
    // from 0.
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, x, y, -1, 0.0f, 0.0f);
}

// The window counts a wheel turned up as positive, the engine's scroll data as negative.
void ViewInput::mouseScrolled(float x, float y, float scrollX, float scrollY) {
    // A wheel step of 1 upwards goes out as -1; the sideways amount keeps its sign.
    dispatchMouse(EventMouse::MouseEventType::MOUSE_SCROLL, x, y, -1, scrollX, -scrollY);
}

void ViewInput::windowKey(int windowKey, bool pressed) {
    // A key outside the table still sends an event, with code 0.
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCodeOf(windowKey)), pressed);
    dispatch(&event);
}

void ViewInput::windowCharacter(unsigned int codePoint) {
    const std::string text = utf32ToUtf8(std::u32string(1, static_cast<char32_t>(codePoint)));
    // The length is in bytes, not characters: U+00E9 is one code point but two bytes of UTF-8.
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
}

void ViewInput::windowEditingKey(int windowKey) {
    if (windowKey == GLFW_KEY_BACKSPACE) {
        IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    } else if (windowKey == GLFW_KEY_ENTER || windowKey == GLFW_KEY_KP_ENTER) {
        // The window system reports no character for Enter, so the line end is inserted here. Keys
        // other than these do nothing.
        IMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    }
}

} // namespace cocos2d
