/*
 * Steps a number up or down by touch and goes on stepping while the finger stays on a part. A
 * touch picks a part in updateLayoutUsingTouchLocation, takes the first step at once and starts a
 * scheduled repeat, which reads touchedPart_ anew at each tick. Steps go through
 * setValueWithSendingEvent, the one place that limits or wraps the value and colours the labels.
 * Leaving the control or lifting the finger stops the repeat.
 */
#include "extension/ControlStepper.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/HeldCall.h"
#include "base/Scheduler.h"
#include "events/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

// Names the timer; schedule and unschedule must use the same key with the same target, or the
// repeat would not stop.
constexpr char stepperRepeatKey[] = "ControlStepper.autorepeat";
constexpr float stepperRepeatInterval = 0.1f;
// Steps repeated before the repeat speeds up.
constexpr int stepperSlowRepeats = 5;
const Color3B stepperPressedColor(150, 150, 150);

} // namespace

ControlStepper* ControlStepper::create(Sprite* minusSprite, Sprite* plusSprite) {
    auto* stepper = new (std::nothrow) ControlStepper();
    if (stepper && stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite)) {
        stepper->autorelease();
        return stepper;
    }
    delete stepper;
    return nullptr;
}

ControlStepper::ControlStepper() = default;

ControlStepper::~ControlStepper() {
    // The repeat goes first, so that no timer stays registered under this object once its parts
    // are released.
    stopAutorepeat();
    // The casts give the list a single element type; sprites and labels mixed could not be
    // deduced.
    for (Node* node : {static_cast<Node*>(minusSprite_), static_cast<Node*>(plusSprite_),
                       static_cast<Node*>(minusLabel_), static_cast<Node*>(plusLabel_)}) {
        if (node) node->release();
    }
}

bool ControlStepper::initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite) {
    if (!minusSprite || !plusSprite || !Control::init()) return false;
    // Sprites come before labels because each label is added as a child of its sprite, which must
    // already be in its slot.
    setMinusSprite(minusSprite);
    setPlusSprite(plusSprite);
    setMinusLabel(Label::createWithSystemFont("-", "Courier-Bold", 40));
    setPlusLabel(Label::createWithSystemFont("+", "Courier-Bold", 40));
    const Size minus = minusSprite->getContentSize();
    const Size plus = plusSprite->getContentSize();
    // The parts stand side by side, so the widths add up: 40 and 60 make a control 100 wide.
    setContentSize(Size(minus.width + plus.width, std::max(minus.height, plus.height)));
    layoutParts();
    return true;
}

// Holds a reference of its own for the slot and releases the old node only after taking it out of
// its parent. Null and the node already held are ignored. The template can live in this source
// file because it is private and its calls are here too.
template <class T>
void ControlStepper::replaceChild(T*& slot, T* node, Node* parent, int zOrder) {
    if (slot == node || !node) return;
    node->retain();
    if (slot) {
        slot->removeFromParent();
        slot->release();
    }
    slot = node;
    // Without a parent the node is merely kept in its slot and not drawn.
    if (!parent) return;
    parent->addChild(node, zOrder);
    parent->drawAsOwn(node);
}

void ControlStepper::setMinusSprite(Sprite* sprite) {
    replaceChild(minusSprite_, sprite, this, 0);
    layoutParts();
}

void ControlStepper::setPlusSprite(Sprite* sprite) {
    replaceChild(plusSprite_, sprite, this, 0);
    layoutParts();
}

void ControlStepper::setMinusLabel(Label* label) {
    replaceChild(minusLabel_, label, minusSprite_, 1);
    layoutParts();
}

void ControlStepper::setPlusLabel(Label* label) {
    replaceChild(plusLabel_, label, plusSprite_, 1);
    layoutParts();
}

void ControlStepper::layoutParts() {
    if (!minusSprite_ || !plusSprite_) return;
    const Size minus = minusSprite_->getContentSize();
    const Size plus = plusSprite_->getContentSize();
    minusSprite_->setPosition(Vec2(minus.width / 2, minus.height / 2));
    // With parts 40 and 60 wide the centres lie at x = 20 and x = 70, so the parts touch at 40.
    plusSprite_->setPosition(Vec2(minus.width + plus.width / 2, minus.height / 2));
    // Labels are children of the sprites, so their positions count from the sprite's corner, not
    // the control's.
    if (minusLabel_) minusLabel_->setPosition(Vec2(minus.width / 2, minus.height / 2));
    if (plusLabel_) plusLabel_->setPosition(Vec2(plus.width / 2, plus.height / 2));
}

void ControlStepper::setMinimumValue(double value) {
    // A minimum at or above the maximum is ignored, which keeps the range from closing or turning
    // over. An accepted one runs the current value through setValue again, and that sends
    // VALUE_CHANGED.
    if (value >= maximumValue_) return;
    minimumValue_ = value;
    setValue(value_);
}

void ControlStepper::setMaximumValue(double value) {
    if (value <= minimumValue_) return;
    maximumValue_ = value;
    setValue(value_);
}

void ControlStepper::setStepValue(double value) {
    // Zero or a negative step is ignored and the old step stays, so the minus part can't end up
    // counting upwards.
    if (value > 0) stepValue_ = value;
}

void ControlStepper::setValueWithSendingEvent(double value, bool send) {
    // Going past a limit lands exactly on a limit and the excess is dropped. With 0 to 100, a step
    // of 10 from 95 gives 105, which becomes 100, or 0 when wrapping.
    if (value < minimumValue_) value = wraps_ ? maximumValue_ : minimumValue_;
    else if (value > maximumValue_) value = wraps_ ? minimumValue_ : maximumValue_;
    value_ = value;
    // A greyed label marks a direction with no room left; when wrapping there is no such end, so
    // the labels are left alone.
    if (!wraps_) {
        if (minusLabel_) minusLabel_->setColor(value == minimumValue_ ? stepperPressedColor : Color3B::WHITE);
        if (plusLabel_) plusLabel_->setColor(value == maximumValue_ ? stepperPressedColor : Color3B::WHITE);
    }
    if (send) sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlStepper::startAutorepeat() {
    // Moves of the finger call this over and over; returning early keeps the timer and its count
    // running instead of starting the slow phase again.
    if (autorepeat_) return;
    autorepeat_ = true;
    autorepeatCount_ = 0;
    getScheduler()->schedule(heldCall(this, &ControlStepper::repeatStep), this, stepperRepeatInterval, false,
                             stepperRepeatKey);
}

void ControlStepper::stopAutorepeat() {
    if (!autorepeat_) return;
    autorepeat_ = false;
    getScheduler()->unschedule(stepperRepeatKey, this);
}

// After a few slow steps every repeat takes ten steps at once.
void ControlStepper::repeatStep(float) {
    // Counted before the comparison, so with a step of 1 the repeats 1 to 4 add 1 each and from
    // the fifth on each adds 10. At 0.1 seconds apart, the faster pace begins after about half a
    // second.
    ++autorepeatCount_;
    const double step = autorepeatCount_ < stepperSlowRepeats ? stepValue_ : stepValue_ * 10;
    if (touchedPart_ == Part::MINUS) setValueWithSendingEvent(value_ - step, continuous_);
    else if (touchedPart_ == Part::PLUS) setValueWithSendingEvent(value_ + step, continuous_);
}

void ControlStepper::updateLayoutUsingTouchLocation(const Vec2& location) {
    const float minusWidth = minusSprite_ ? minusSprite_->getContentSize().width : 0;
    const float plusLeft = plusSprite_ ? getContentSize().width - plusSprite_->getContentSize().width : 0;
    // A part whose limit is reached is not picked unless the value wraps. With parts 40 and 60
    // wide, x = 30 picks minus and x = 40 already picks plus.
    if (location.x < minusWidth && (wraps_ || value_ > minimumValue_)) touchedPart_ = Part::MINUS;
    else if (location.x >= plusLeft && (wraps_ || value_ < maximumValue_)) touchedPart_ = Part::PLUS;
    else touchedPart_ = Part::NONE;
    if (minusSprite_) minusSprite_->setColor(touchedPart_ == Part::MINUS ? pressedTint : Color3B::WHITE);
    if (plusSprite_) plusSprite_->setColor(touchedPart_ == Part::PLUS ? pressedTint : Color3B::WHITE);
}

bool ControlStepper::onTouchBegan(Touch* touch, Event*) {
    if (!takesTouch(touch)) return false;
    tracking_ = true;
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    // The first step happens on the touch itself, so a short tap changes the value once without
    // waiting for the timer.
    if (touchedPart_ == Part::MINUS) setValueWithSendingEvent(value_ - stepValue_, continuous_);
    else if (touchedPart_ == Part::PLUS) setValueWithSendingEvent(value_ + stepValue_, continuous_);
    startAutorepeat();
    return true;
}

void ControlStepper::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    if (showsTouch(touch)) {
        updateLayoutUsingTouchLocation(getTouchLocation(touch));
        // Coming back onto the control starts a stopped repeat from zero, so it begins with slow
        // steps again.
        startAutorepeat();
    } else {
        // Outside the control the touch is still tracked but no part is active, so the value rests
        // until the finger returns.
        touchedPart_ = Part::NONE;
        stopAutorepeat();
    }
}

void ControlStepper::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    stopAutorepeat();
    touchedPart_ = Part::NONE;
    if (minusSprite_) minusSprite_->setColor(Color3B::WHITE);
    if (plusSprite_) plusSprite_->setColor(Color3B::WHITE);
    // In continuous mode the steps have reported themselves already; otherwise this single event
    // reports the outcome of the whole touch.
    if (!continuous_) sendActionsForControlEvents(EventType::VALUE_CHANGED);
    if (showsTouch(touch)) sendActionsForControlEvents(EventType::TOUCH_UP_INSIDE);
}

} // namespace extension
} // namespace cocos2d
