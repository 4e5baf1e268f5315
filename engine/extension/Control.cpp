/*
 * Turns the steps of a finger on a layer into control events and calls the handlers registered for
 * them. Once onEnter has the control listening to its touches, onTouchBegan claims one and sets
 * tracking_, without which the later steps do nothing and which the end or the cancel clears. Each
 * step changes the state before it sends through sendActionsForControlEvents, so a handler reads
 * the new state. The state setters finish with needsLayout, the hook through which a subclass
 * shows the change.
 */
#include "extension/Control.h"

#include "app/Director.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/OwnTouchListener.h"
#include "events/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

const Color3B Control::pressedTint(166, 166, 166);

Control* Control::create() {
    auto* control = new (std::nothrow) Control();
    if (control && control->init()) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

Control::Control() = default;

Control::~Control() { dropTouchListener(); }

bool Control::init() {
    if (!Layer::init()) return false;
    // A layer ignores its anchor point by default; with it honoured and centred, a position given
    // to the control is that of its middle.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

// The first that holds wins: a control both selected and highlighted is HIGH_LIGHTED, and a
// disabled one is DISABLED whatever else is set.
Control::State Control::getState() const {
    if (!enabled_) return State::DISABLED;
    if (highlighted_) return State::HIGH_LIGHTED;
    if (selected_) return State::SELECTED;
    return State::NORMAL;
}

// A handler may add or remove entries, or drop the last reference to the
// control or to another target: the control is held, the entries are copied
// first, and an entry is called only while it is still registered (a target
// that went has taken its entries away), its target held for the call.
void Control::sendActionsForControlEvents(EventType events) {
    RefPtr<Control> hold(this);
    // Nine bits reach up to VALUE_CHANGED (1 << 8). A mask of 9 has bits 0 and 3, so TOUCH_DOWN
    // goes out first and then DRAG_ENTER, each to its own copy of the entries.
    for (int bit = 0; bit < 9; ++bit) {
        const int event = 1 << bit;
        if (!(static_cast<int>(events) & event)) continue;
        const std::vector<Entry> entries = entries_;
        for (const Entry& entry : entries) {
            if (!entry.target || !entry.action || !listensTo(entry, event)) continue;
            const RefPtr<Ref> target(entry.target);
            (entry.target->*entry.action)(this, static_cast<EventType>(event));
        }
    }
}

// Tests the event bits of the live entries, not of the copy: an entry that a handler has since
// narrowed to other events fails here.
bool Control::listensTo(const Entry& entry, int event) const {
    return std::any_of(entries_.begin(), entries_.end(), [&entry, event](const Entry& registered) {
        return registered.target == entry.target && registered.action == entry.action && (registered.events & event);
    });
}

// The target is not retained, and equal entries are not merged: one added twice is called twice.
void Control::addTargetWithActionForControlEvents(Ref* target, Handler action, EventType events) {
    entries_.push_back({target, action, static_cast<int>(events)});
}

// A null action matches whatever the handler. A match loses just the given events: an entry for 33
// (TOUCH_DOWN and TOUCH_UP_INSIDE) removed for 1 stays with 32, and is dropped once no bit is
// left.
void Control::removeTargetWithActionForControlEvents(Ref* target, Handler action, EventType events) {
    const int mask = static_cast<int>(events);
    std::vector<Entry> kept;
    for (Entry& entry : entries_) {
        const bool matches = (entry.events & mask) && (!target || entry.target == target) &&
                             (!action || entry.action == action);
        if (!matches) {
            kept.push_back(entry);
            continue;
        }
        entry.events &= ~mask;
        if (entry.events) kept.push_back(entry);
    }
    entries_.swap(kept);
}

bool Control::hasVisibleParents() const {
    for (const Node* parent = const_cast<Control*>(this)->getParent(); parent;
         parent = const_cast<Node*>(parent)->getParent()) {
        if (!parent->isVisible()) return false;
    }
    return true;
}

Vec2 Control::getTouchLocation(Touch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool Control::isTouchInside(Touch* touch) {
    // The bounding box is in the parent's coordinates, so the touch has to be brought there before
    // the two are compared.
    const Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(point);
}

bool Control::showsTouch(Touch* touch) {
    return isTouchInside(touch) && isShownThroughClippingAt(touch->getLocation());
}

bool Control::takesTouch(Touch* touch) {
    return isEnabled() && isVisible() && hasVisibleParents() && showsTouch(touch);
}

void Control::onEnter() {
    Layer::onEnter();
    // Keeps a control that already listens from getting a second listener.
    if (touchListener_) return;
    touchListener_ = listenToOwnTouches(this, true);
}

void Control::onExit() {
    dropTouchListener();
    Layer::onExit();
}

void Control::dropTouchListener() {
    dropOwnTouchListener(this, touchListener_);
}

bool Control::onTouchBegan(Touch* touch, Event*) {
    if (!takesTouch(touch)) return false;
    tracking_ = true;
    // takesTouch has just found the finger on the control, so a first move off it counts as
    // DRAG_EXIT.
    touchInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event*) {
    // A control disabled under the finger reports no more drags, but its end or cancel is still
    // reported, as those test tracking_ alone.
    if (!tracking_ || !isEnabled()) return;
    const bool inside = showsTouch(touch);
    if (inside != touchInside_) {
        touchInside_ = inside;
        setHighlighted(inside);
        sendActionsForControlEvents(inside ? EventType::DRAG_ENTER : EventType::DRAG_EXIT);
    }
    sendActionsForControlEvents(inside ? EventType::DRAG_INSIDE : EventType::DRAG_OUTSIDE);
}

void Control::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    // Tested after the highlight is gone, so a subclass that scales itself while highlighted is
    // measured at its normal size.
    sendActionsForControlEvents(showsTouch(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void Control::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

} // namespace extension
} // namespace cocos2d
