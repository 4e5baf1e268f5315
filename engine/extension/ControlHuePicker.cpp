/*
 * Builds a vertical hue bar with a slider and turns touches on it into a hue. A touch's height
 * becomes a fraction of the bar, setHuePercentage() clamps it and derives both the hue and the
 * slider position from it, and then value changed is sent. Calls from code through setHue() or
 * setHuePercentage() take the same route without the event. Both sprites are retained and swapped
 * through replacePart().
 */
#include "extension/ControlHuePicker.h"

#include "2d/Sprite.h"
#include "events/Touch.h"
#include "extension/ControlUtils.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

constexpr int hueBarWidth = 20;
constexpr int hueBarHeight = 150;

Sprite* makeHueBar() {
    return ControlUtils::spriteFromPixels(hueBarWidth, hueBarHeight, [](int, int y) {
        // Dividing by the height less one lets the last row reach the full circle: row 0 gives 0
        // degrees, row 149 gives 360.
        const HSV hsv{360.0 * y / (hueBarHeight - 1), 1, 1};
        const Color3B rgb = ControlUtils::color3BFromRGBA(ControlUtils::RGBfromHSV(hsv));
        return Color4B(rgb.r, rgb.g, rgb.b, 255);
    });
}

// A white bar with a dark rim, across the hue bar.
Sprite* makeHueSlider() {
    // The slider is 26 wide, so its columns run from 0 to hueBarWidth + 5, which is 25.
    return ControlUtils::spriteFromPixels(hueBarWidth + 6, 6, [](int x, int y) {
        const bool rim = x == 0 || y == 0 || x == hueBarWidth + 5 || y == 5;
        return rim ? Color4B(40, 40, 40, 255) : Color4B(255, 255, 255, 255);
    });
}

} // namespace

ControlHuePicker* ControlHuePicker::create(Node* target, Vec2 position) {
    auto* picker = new (std::nothrow) ControlHuePicker();
    if (picker && picker->initWithTargetAndPos(target, position)) {
        picker->autorelease();
        return picker;
    }
    delete picker;
    return nullptr;
}

ControlHuePicker::ControlHuePicker() = default;

ControlHuePicker::~ControlHuePicker() {
    if (background_) background_->release();
    if (slider_) slider_->release();
}

bool ControlHuePicker::initWithTargetAndPos(Node* target, Vec2 position) {
    if (!Control::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    setPosition(position);
    startPos_ = position;
    // The size must be set before the slider is, because setHuePercentage() places the slider from
    // it.
    setContentSize(Size(hueBarWidth, hueBarHeight));
    if (Sprite* bar = makeHueBar()) setBackground(bar);
    if (Sprite* slider = makeHueSlider()) setSlider(slider);
    // The target's child list takes its own reference; with a null target the caller has to add
    // the picker to a parent.
    if (target) target->addChild(this);
    setHuePercentage(0);
    return true;
}

// Swaps a sprite held in the given member. Null and the sprite already in place are ignored, so a
// part can be replaced but not taken away.
void ControlHuePicker::replacePart(Sprite*& slot, Sprite* sprite, int zOrder) {
    if (slot == sprite || !sprite) return;
    sprite->retain();
    if (slot) {
        slot->removeFromParent();
        slot->release();
    }
    slot = sprite;
    addChild(sprite, zOrder);
    drawAsOwn(sprite);
}

void ControlHuePicker::setBackground(Sprite* sprite) {
    replacePart(background_, sprite, 0);
    if (background_) {
        background_->setAnchorPoint(Vec2::ZERO);
        background_->setPosition(Vec2::ZERO);
    }
}

void ControlHuePicker::setSlider(Sprite* sprite) {
    replacePart(slider_, sprite, 1);
    // Puts the new sprite at the current hue, as it arrives with a position of its own.
    setHuePercentage(huePercentage_);
}

void ControlHuePicker::setHue(float hue) {
    hue_ = hue;
    // Values outside 0 to 360 are clamped and don't wrap: 450 gives 1.25, which becomes 1, and
    // hue_ ends at 360.
    setHuePercentage(hue / 360.0f);
}

void ControlHuePicker::setHuePercentage(float percentage) {
    // The fraction is the source of the other values: 0.5 on the 20 by 150 bar gives 180 degrees
    // and a slider at 10, 75.
    huePercentage_ = std::min(std::max(percentage, 0.0f), 1.0f);
    hue_ = huePercentage_ * 360.0f;
    if (slider_) slider_->setPosition(Vec2(getContentSize().width / 2, huePercentage_ * getContentSize().height));
}

void ControlHuePicker::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (slider_) slider_->setOpacity(enabled ? 255 : 128);
}

void ControlHuePicker::updateSliderPosition(const Vec2& location) {
    const float height = getContentSize().height;
    // A drag beyond either end stays at that end through the clamp; the height test avoids a
    // division by zero.
    setHuePercentage(height > 0 ? location.y / height : 0);
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

bool ControlHuePicker::onTouchBegan(Touch* touch, Event*) {
    if (!takesTouch(touch)) return false;
    tracking_ = true;
    // The slider jumps to the finger at once, so a tap without a drag also picks a hue.
    updateSliderPosition(getTouchLocation(touch));
    return true;
}

void ControlHuePicker::onTouchMoved(Touch* touch, Event*) {
    if (tracking_) updateSliderPosition(getTouchLocation(touch));
}

} // namespace extension
} // namespace cocos2d
