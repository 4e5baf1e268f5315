#pragma once

#include "2d/Layer.h"

#include <vector>

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace extension {

// A touch-enabled layer with a state (enabled, selected, highlighted) that
// reports what a finger does to it as control events: every registered
// (target, handler, events) entry whose events include the one that happened
// is called with the control and that event.
class Control : public Layer {
public:
    // The numbers game scripts pass from their constant files.
    enum class EventType {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    enum class State { NORMAL = 1 << 0, HIGH_LIGHTED = 1 << 1, DISABLED = 1 << 2, SELECTED = 1 << 3 };
    using Handler = void (Ref::*)(Ref* sender, EventType event);
    // The tint of a part that a finger holds down.
    static const Color3B pressedTint;

    static Control* create();
    Control();
    ~Control() override;
    bool init() override;

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return highlighted_; }
    State getState() const;

    // Calls the entries of every event in the mask, each event on its own.
    virtual void sendActionsForControlEvents(EventType events);
    void addTargetWithActionForControlEvents(Ref* target, Handler action, EventType events);
    // Removes the entries of those events with that target and handler; a
    // null target removes those events' entries of that handler, whatever
    // their target.
    void removeTargetWithActionForControlEvents(Ref* target, Handler action, EventType events);

    virtual void needsLayout() {}
    bool hasVisibleParents() const;
    virtual bool isTouchInside(Touch* touch);
    virtual Vec2 getTouchLocation(Touch* touch);

    void onEnter() override;
    void onExit() override;

    // The touch steps; the base class tracks the finger and reports touch
    // down, drags, enter, exit, up inside or outside and cancel.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    // Whether the control shows where the touch is: inside it, and no
    // clipping above it hiding the point.
    bool showsTouch(Touch* touch);
    // Whether a touch beginning there is the control's: enabled, visible with
    // its parents, and showing where the touch is.
    bool takesTouch(Touch* touch);

    // Whether the finger is on the control for the drag events.
    bool touchInside_ = false;
    bool tracking_ = false;

private:
    struct Entry {
        Ref* target;
        Handler action;
        int events;
    };

    void dropTouchListener();
    bool listensTo(const Entry& entry, int event) const;

    std::vector<Entry> entries_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

inline Control::EventType operator|(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace extension
} // namespace cocos2d
