/*
 * Implements a round dial whose value follows the finger's turn about the centre. A touch that is
 * taken stores its location, each move measures the angle from the stored location to the new one
 * and adds the matching share of the range, and the end of the touch restores the look. Every
 * change of value or range passes through setValue(), which clamps, updates the timer and thumb
 * and sends value changed. The range setters keep the minimum below the maximum by shifting the
 * other bound.
 */
#include "extension/ControlPotentiometer.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "events/Touch.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

ControlPotentiometer* ControlPotentiometer::create(const char* trackFile, const char* progressFile,
                                                   const char* thumbFile) {
    auto* dial = new (std::nothrow) ControlPotentiometer();
    // The timer is built from a sprite, so an image that fails to load leaves progress null, and
    // the init call below then refuses it.
    Sprite* progressSprite = Sprite::create(progressFile);
    ProgressTimer* progress = progressSprite ? ProgressTimer::create(progressSprite) : nullptr;
    if (dial && dial->initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite::create(trackFile), progress,
                                                                    Sprite::create(thumbFile))) {
        dial->autorelease();
        return dial;
    }
    delete dial;
    return nullptr;
}

ControlPotentiometer::ControlPotentiometer() = default;

ControlPotentiometer::~ControlPotentiometer() {
    if (thumbSprite_) thumbSprite_->release();
    if (progressTimer_) progressTimer_->release();
}

bool ControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* track, ProgressTimer* progress,
                                                                          Sprite* thumb) {
    // All three parts are required, and they are checked before anything is changed.
    if (!track || !progress || !thumb || !Control::init()) return false;
    progress->setType(ProgressTimer::Type::RADIAL);
    setProgressTimer(progress);
    setThumbSprite(thumb);
    // The track decides the dial's size, and its middle is the point the other two parts share and
    // the finger turns about.
    const Size size = track->getContentSize();
    setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);
    track->setPosition(centre);
    addChild(track, 0);
    drawAsOwn(track);
    progress->setPosition(centre);
    thumb->setPosition(centre);
    value_ = minimumValue_ = 0;
    maximumValue_ = 1;
    // Comes last so that the timer and thumb already exist and are set to show the starting value.
    setValue(0);
    return true;
}

// Takes its own reference before letting go of the old part, and updates the caller's member
// through the reference to the pointer. Null or the part already held changes nothing.
template <class T>
void ControlPotentiometer::replacePart(T*& slot, T* part, int zOrder) {
    if (slot == part || !part) return;
    part->retain();
    if (slot) {
        slot->removeFromParent();
        slot->release();
    }
    slot = part;
    addChild(part, zOrder);
    drawAsOwn(part);
}

// The orders stack the thumb (2) over the timer (1) over the track (0), in whatever sequence they
// are set.
void ControlPotentiometer::setThumbSprite(Sprite* sprite) { replacePart(thumbSprite_, sprite, 2); }
void ControlPotentiometer::setProgressTimer(ProgressTimer* timer) { replacePart(progressTimer_, timer, 1); }

void ControlPotentiometer::setValue(float value) {
    value_ = std::min(std::max(value, minimumValue_), maximumValue_);
    // The position in the range as a percentage: 15 in a range of 10 to 30 gives 5 / 20, so 25. An
    // empty range gives 0 instead of dividing by zero.
    const float percent = maximumValue_ > minimumValue_ ? (value_ - minimumValue_) / (maximumValue_ - minimumValue_) * 100
                                                       : 0;
    if (progressTimer_) progressTimer_->setPercentage(percent);
    // 100 percent is a full turn, so each percent is 3.6 degrees; 25 turns the thumb by 90,
    // clockwise, as node rotation counts.
    if (thumbSprite_) thumbSprite_->setRotation(percent * 3.6f);
    // Sent on each call, also when the clamped value is the same as before.
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlPotentiometer::setMinimumValue(float value) {
    minimumValue_ = value;
    // With a maximum of 1, a new minimum of 3 moves the maximum to 4.
    if (minimumValue_ >= maximumValue_) maximumValue_ = minimumValue_ + 1.0f;
    // Clamps the old value to the new range and redraws, because the percentage changes with the
    // bounds even if the value doesn't.
    setValue(value_);
}

void ControlPotentiometer::setMaximumValue(float value) {
    maximumValue_ = value;
    // With a minimum of 0, a new maximum of -2 moves the minimum to -3.
    if (maximumValue_ <= minimumValue_) minimumValue_ = maximumValue_ - 1.0f;
    setValue(value_);
}

void ControlPotentiometer::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (thumbSprite_) thumbSprite_->setOpacity(enabled ? 255 : 128);
}

float ControlPotentiometer::distanceBetweenPointAndPoint(Vec2 point1, Vec2 point2) {
    return std::hypot(point1.x - point2.x, point1.y - point2.y);
}

float ControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
    Vec2 beginLineA, Vec2 endLineA, Vec2 beginLineB, Vec2 endLineB) {
    const float a = std::atan2(endLineA.y - beginLineA.y, endLineA.x - beginLineA.x);
    const float b = std::atan2(endLineB.y - beginLineB.y, endLineB.x - beginLineB.x);
    // First minus second makes a clockwise turn positive: from straight up (90) to right (0) gives
    // 90. Each atan2 lies within 180 either way, so the result can reach 360 either way.
    return (a - b) * 180.0f / static_cast<float>(M_PI);
}

bool ControlPotentiometer::isTouchInside(Touch* touch) {
    const Vec2 location = getTouchLocation(touch);
    const Size size = getContentSize();
    // Accepts the circle that fits inside the content box, not its corners: on a 100 by 100 dial,
    // 5, 5 is about 64 from the centre and beyond the radius of 50.
    return distanceBetweenPointAndPoint(Vec2(size.width / 2, size.height / 2), location) <
           std::min(size.width, size.height) / 2;
}

void ControlPotentiometer::potentiometerBegan(Vec2 location) {
    setSelected(true);
    if (thumbSprite_) thumbSprite_->setColor(pressedTint);
    // The first move measures its angle from here.
    previousLocation_ = location;
}

// The value turns with the finger round the centre; a full turn runs
// through the whole range.
void ControlPotentiometer::potentiometerMoved(Vec2 location) {
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(centre, previousLocation_,
                                                                                     centre, location);
    // Takes the short way round where atan2 jumps from 180 to -180. A finger going from 170 to
    // -170 degrees gives 340, which becomes -20, a small anticlockwise step.
    if (angle > 180) angle -= 360;
    else if (angle < -180) angle += 360;
    setValue(value_ + angle / 360.0f * (maximumValue_ - minimumValue_));
    // Updated even when the value was clamped, so turning back from an end takes effect at once.
    previousLocation_ = location;
}

void ControlPotentiometer::potentiometerEnded(Vec2) {
    if (thumbSprite_) thumbSprite_->setColor(Color3B::WHITE);
    setSelected(false);
}

bool ControlPotentiometer::onTouchBegan(Touch* touch, Event*) {
    if (!takesTouch(touch)) return false;
    tracking_ = true;
    potentiometerBegan(getTouchLocation(touch));
    return true;
}

void ControlPotentiometer::onTouchMoved(Touch* touch, Event*) {
    if (tracking_) potentiometerMoved(getTouchLocation(touch));
}

void ControlPotentiometer::onTouchEnded(Touch* touch, Event*) {
    // Ignores the end of a touch that this dial didn't take, so the tint and selection stay
    // untouched.
    if (!tracking_) return;
    tracking_ = false;
    potentiometerEnded(getTouchLocation(touch));
}

} // namespace extension
} // namespace cocos2d
