/*
 * Turns a touch or a number into a value between two limits and shows it as a thumb position and a
 * trimmed progress bar. A touch passes through locationFromTouch and valueForLocation to setValue,
 * which stores the clamped value, lays the parts out again and then sends VALUE_CHANGED. The
 * setters for the limits end in setValue as well, so changing the range also sends the event.
 * Layout does nothing until the four sprite slots are filled, which initWithSprites does.
 */
#include "extension/ControlSlider.h"

#include "2d/Sprite.h"
#include "events/Touch.h"
#include "renderer/Texture2D.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

namespace {

// Shared ending of the sprite overloads of create. A slider that refused its sprites is deleted
// here and its destructor releases whatever the slots hold; after a failed allocation the delete
// acts on null and does nothing.
ControlSlider* finishSlider(ControlSlider* slider, bool initialised) {
    if (slider && initialised) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

} // namespace

ControlSlider* ControlSlider::create(const char* background, const char* progress, const char* thumb) {
    return create(Sprite::create(background), Sprite::create(progress), Sprite::create(thumb));
}

ControlSlider* ControlSlider::create(const char* background, const char* progress, const char* thumb,
                                     const char* selectedThumb) {
    return create(Sprite::create(background), Sprite::create(progress), Sprite::create(thumb),
                  Sprite::create(selectedThumb));
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    auto* slider = new (std::nothrow) ControlSlider();
    return finishSlider(slider, slider && slider->initWithSprites(background, progress, thumb));
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb) {
    auto* slider = new (std::nothrow) ControlSlider();
    return finishSlider(slider, slider && slider->initWithSprites(background, progress, thumb, selectedThumb));
}

ControlSlider::ControlSlider() = default;

ControlSlider::~ControlSlider() {
    // Balances the retain in replaceSprite. The slots are still null when initWithSprites gave up
    // before filling them.
    for (Sprite* sprite : {backgroundSprite_, progressSprite_, thumbSprite_, selectedThumbSprite_}) {
        if (sprite) sprite->release();
    }
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
    // The pressed thumb is a second sprite with the same texture and rectangle, so it differs by
    // its tint alone. A thumb without a texture gets an empty sprite instead, because a null one
    // would make the four-sprite overload fail.
    Sprite* selected = thumb && thumb->getTexture()
                           ? Sprite::createWithTexture(thumb->getTexture(), thumb->getTextureRect())
                           : Sprite::create();
    if (selected) selected->setColor(pressedTint);
    return initWithSprites(background, progress, thumb, selected);
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb) {
    if (!background || !progress || !thumb || !selectedThumb || !Control::init()) return false;
    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);
    setSelectedThumbSprite(selectedThumb);
    // The control is as wide as the background and as tall as the taller part: a 200 x 10
    // background with a thumb 30 high gives 200 x 30.
    const Rect box = background->getBoundingBox();
    setContentSize(Size(box.size.width, std::max(box.size.height, thumb->getContentSize().height)));
    // Anchored at the middle of its left edge, the bar keeps its start at x = 0 while needsLayout
    // changes its width.
    progressSprite_->setAnchorPoint(Vec2(0, 0.5f));
    // Written directly rather than through setValue, so setting the starting range sends no
    // VALUE_CHANGED.
    value_ = minimumValue_ = minimumAllowedValue_ = 0;
    maximumValue_ = maximumAllowedValue_ = 1;
    // Filling the last slot already ran a layout, but with the content size from before
    // setContentSize, so the parts must be placed again.
    needsLayout();
    return true;
}

// Each slot owns a reference besides the one the node tree holds, so the pointer stays valid even
// if the sprite is taken out of the tree. A null sprite or the one already in the slot is ignored;
// a slot can't be emptied this way.
void ControlSlider::replaceSprite(Sprite*& slot, Sprite* sprite, int zOrder) {
    if (slot == sprite || !sprite) return;
    sprite->retain();
    if (slot) {
        slot->removeFromParent();
        slot->release();
    }
    slot = sprite;
    addChild(sprite, zOrder);
    drawAsOwn(sprite);
    needsLayout();
}

void ControlSlider::setBackgroundSprite(Sprite* sprite) { replaceSprite(backgroundSprite_, sprite, 0); }
void ControlSlider::setProgressSprite(Sprite* sprite) { replaceSprite(progressSprite_, sprite, 1); }
void ControlSlider::setThumbSprite(Sprite* sprite) { replaceSprite(thumbSprite_, sprite, 2); }
void ControlSlider::setSelectedThumbSprite(Sprite* sprite) { replaceSprite(selectedThumbSprite_, sprite, 2); }

// Clamps to the full range, not to the allowed one, so code can set values that a finger can't
// reach. The event goes out after the layout, and also when the value is the same as before.
void ControlSlider::setValue(float value) {
    value = std::min(std::max(value, minimumValue_), maximumValue_);
    value_ = value;
    needsLayout();
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSlider::setMinimumValue(float value) {
    minimumValue_ = value;
    minimumAllowedValue_ = value;
    // Keeps the range wider than zero by pushing the other end away: with 0 to 1, a new minimum of
    // 5 makes the maximum 6, and setValue then lifts a value of 0 to 5.
    if (minimumValue_ >= maximumValue_) maximumValue_ = maximumAllowedValue_ = minimumValue_ + 1.0f;
    setValue(value_);
}

void ControlSlider::setMaximumValue(float value) {
    maximumValue_ = value;
    maximumAllowedValue_ = value;
    // The mirror case: with 0 to 1, a new maximum of -2 moves the minimum to -3 and the value down
    // to -2.
    if (maximumValue_ <= minimumValue_) minimumValue_ = minimumAllowedValue_ = maximumValue_ - 1.0f;
    setValue(value_);
}

void ControlSlider::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (thumbSprite_) thumbSprite_->setOpacity(enabled ? 255 : 128);
}

// Places the thumb at the value and shows the progress up to it.
void ControlSlider::needsLayout() {
    // The setters call this while initWithSprites is still filling the slots, so a partly built
    // slider must be left alone.
    if (!backgroundSprite_ || !progressSprite_ || !thumbSprite_ || !selectedThumbSprite_) return;
    const Size size = getContentSize();
    // With a range of 0 to 10, a value of 2.5 and a width of 200, the ratio is 0.25 and the
    // thumb's centre lands at x = 50.
    const float ratio = maximumValue_ > minimumValue_ ? (value_ - minimumValue_) / (maximumValue_ - minimumValue_) : 0;
    const Vec2 thumbPosition(size.width * ratio, size.height / 2);
    thumbSprite_->setPosition(thumbPosition);
    selectedThumbSprite_->setPosition(thumbPosition);
    // Both thumbs are moved to the same place, and the selected state decides which one shows.
    thumbSprite_->setVisible(!isSelected());
    selectedThumbSprite_->setVisible(isSelected());
    backgroundSprite_->setPosition(Vec2(size.width / 2, size.height / 2));
    progressSprite_->setPosition(Vec2(0, size.height / 2));
    Rect rect = progressSprite_->getTextureRect();
    // The bar is cut rather than scaled: its rectangle ends at the thumb but never beyond the
    // texture. With a texture 120 wide, a thumb at 50 shows 50 and a thumb at 150 shows 120.
    rect.size.width = progressSprite_->getTexture() ? std::min(thumbPosition.x, progressSprite_->getTexture()->getContentSize().width)
                                                    : thumbPosition.x;
    progressSprite_->setTextureRect(rect, progressSprite_->isTextureRectRotated(), rect.size);
}

Vec2 ControlSlider::locationFromTouch(Touch* touch) {
    Vec2 location = convertToNodeSpace(touch->getLocation());
    // A finger that slides past either end counts as being on that end, so the value stops there
    // instead of overshooting.
    location.x = std::min(std::max(location.x, 0.0f), getContentSize().width);
    return location;
}

float ControlSlider::valueForLocation(const Vec2& location) const {
    const float width = getContentSize().width;
    // Linear between the limits, then held to the allowed range: x = 50 of 200 on 0 to 10 gives
    // 2.5, which becomes 4 if the allowed minimum is 4. A zero width yields the minimum instead of
    // a division by zero.
    const float value = width > 0 ? minimumValue_ + location.x / width * (maximumValue_ - minimumValue_) : minimumValue_;
    return std::min(std::max(value, minimumAllowedValue_), maximumAllowedValue_);
}

void ControlSlider::sliderMoved(const Vec2& location) { setValue(valueForLocation(location)); }

bool ControlSlider::onTouchBegan(Touch* touch, Event*) {
    if (!takesTouch(touch)) return false;
    tracking_ = true;
    // Selected before sliderMoved, so the layout that follows works with the pressed state.
    // Listeners get TOUCH_DOWN before the first VALUE_CHANGED of the touch.
    setSelected(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    sliderMoved(locationFromTouch(touch));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*) {
    if (tracking_) sliderMoved(locationFromTouch(touch));
}

void ControlSlider::onTouchEnded(Touch* touch, Event* event) {
    if (!tracking_) return;
    // The lifting point still counts as a move, so the final value is set and sent before the base
    // class handles the end of the touch.
    sliderMoved(locationFromTouch(touch));
    setSelected(false);
    Control::onTouchEnded(touch, event);
}

} // namespace extension
} // namespace cocos2d
