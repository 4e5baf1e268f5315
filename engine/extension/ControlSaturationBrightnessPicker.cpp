/*
 * Builds a square in which the horizontal position picks saturation and the vertical one
 * brightness. Four stacked sprites draw it: a tinted base, a white fade, a black fade and the
 * dragger. A touch is turned into fractions of the side, updateDraggerWithHSV() clamps and stores
 * them and moves the dragger, and value changed is sent afterwards. The owner supplies the hue
 * through updateWithHSV(), which changes only the tint.
 */
#include "extension/ControlSaturationBrightnessPicker.h"

#include "2d/Sprite.h"
#include "events/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

constexpr int pickerSide = 150;

// Clamps to 0 to 1 before scaling, since converting an out-of-range double to a byte is undefined;
// the fraction is cut off, so 0.5 gives 127.
uint8_t pickerByte(double value) { return static_cast<uint8_t>(std::min(std::max(value, 0.0), 1.0) * 255.0); }

} // namespace

ControlSaturationBrightnessPicker* ControlSaturationBrightnessPicker::create(Node* target, Vec2 position) {
    auto* picker = new (std::nothrow) ControlSaturationBrightnessPicker();
    if (picker && picker->initWithTargetAndPos(target, position)) {
        picker->autorelease();
        return picker;
    }
    delete picker;
    return nullptr;
}

ControlSaturationBrightnessPicker::ControlSaturationBrightnessPicker() = default;

ControlSaturationBrightnessPicker::~ControlSaturationBrightnessPicker() {
    // A member is null when its sprite couldn't be made or init never got that far.
    for (Sprite* sprite : {background_, overlay_, shadow_, slider_}) {
        if (sprite) sprite->release();
    }
}

// Takes a reference for the member the result is assigned to, on top of the one the child list
// holds. Null is passed through, so callers can hand in a failed creation directly.
Sprite* ControlSaturationBrightnessPicker::addPart(Sprite* sprite, int zOrder) {
    if (!sprite) return nullptr;
    sprite->retain();
    sprite->setAnchorPoint(Vec2::ZERO);
    addChild(sprite, zOrder);
    drawAsOwn(sprite);
    return sprite;
}

// The background is white, tinted with the hue; the overlay fades white in
// towards the left (less saturation), the shadow black in towards the bottom.
bool ControlSaturationBrightnessPicker::initWithTargetAndPos(Node* target, Vec2 position) {
    if (!Control::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    setPosition(position);
    startPos_ = position;
    setContentSize(Size(pickerSide, pickerSide));
    // A double, so that x / last below is not an integer division, which would give 0 for every
    // column but the last.
    const double last = pickerSide - 1;
    background_ = addPart(ControlUtils::spriteFromPixels(pickerSide, pickerSide,
                                                         [](int, int) { return Color4B(255, 255, 255, 255); }),
                          0);
    overlay_ = addPart(ControlUtils::spriteFromPixels(pickerSide, pickerSide,
                                                      [last](int x, int) {
                                                          // Column 0 is opaque white and column 149 fully
                                                          // clear, leaving the pure hue at the right edge.
                                                          return Color4B(255, 255, 255, pickerByte(1.0 - x / last));
                                                      }),
                       1);
    shadow_ = addPart(ControlUtils::spriteFromPixels(pickerSide, pickerSide,
                                                     [last](int, int y) {
                                                         // Row 0 is opaque black and row 149 clear. Lying
                                                         // over the white fade, it darkens the hue and the
                                                         // white alike.
                                                         return Color4B(0, 0, 0, pickerByte(1.0 - y / last));
                                                     }),
                      2);
    slider_ = addPart(ControlUtils::spriteFromPixels(8, 8,
                                                     [](int x, int y) {
                                                         const bool rim = x == 0 || y == 0 || x == 7 || y == 7;
                                                         return rim ? Color4B(0, 0, 0, 255)
                                                                    : Color4B(255, 255, 255, 255);
                                                     }),
                      3);
    // Replaces the corner anchor from addPart(), so that the dragger's middle marks the picked
    // point.
    if (slider_) slider_->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (target) target->addChild(this);
    return true;
}

void ControlSaturationBrightnessPicker::updateWithHSV(HSV hsv) {
    // Full saturation and brightness, because the two fades above the base already supply the
    // rest; the tint multiplies the white base and so shows as the hue itself.
    const HSV pure{hsv.h, 1, 1};
    if (background_) background_->setColor(ControlUtils::color3BFromRGBA(ControlUtils::RGBfromHSV(pure)));
}

void ControlSaturationBrightnessPicker::updateDraggerWithHSV(HSV hsv) {
    // The stored values are clamped too, so the getters and the dragger agree. Saturation 0.5 and
    // brightness 0.2 put the dragger at 75, 30. No event is sent, which lets an owner call this
    // from code.
    saturation_ = static_cast<float>(std::min(std::max(hsv.s, 0.0), 1.0));
    brightness_ = static_cast<float>(std::min(std::max(hsv.v, 0.0), 1.0));
    if (slider_) slider_->setPosition(Vec2(saturation_ * pickerSide, brightness_ * pickerSide));
}

void ControlSaturationBrightnessPicker::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (slider_) slider_->setOpacity(enabled ? 255 : 128);
}

void ControlSaturationBrightnessPicker::updateFromLocation(const Vec2& location) {
    HSV hsv;
    // May leave 0 to 1 when the finger slides off the square: x 180 gives 1.2, which the next call
    // clamps to 1. The hue is left alone, as the dragger doesn't use it.
    hsv.s = location.x / pickerSide;
    hsv.v = location.y / pickerSide;
    updateDraggerWithHSV(hsv);
    // Sent after the fields are updated, because listeners read the new values back from the
    // picker.
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

bool ControlSaturationBrightnessPicker::onTouchBegan(Touch* touch, Event*) {
    if (!takesTouch(touch)) return false;
    tracking_ = true;
    // Applies the first point at once, so a tap picks a colour without any movement.
    updateFromLocation(getTouchLocation(touch));
    return true;
}

void ControlSaturationBrightnessPicker::onTouchMoved(Touch* touch, Event*) {
    if (tracking_) updateFromLocation(getTouchLocation(touch));
}

} // namespace extension
} // namespace cocos2d
