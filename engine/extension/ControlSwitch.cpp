/*
 * Runs a two-state switch by sliding a strip of pictures behind a mask. Everything visible follows
 * from one ratio, which setSliderRatio turns into positions; a drag changes the ratio alone, and
 * setOn snaps it to an end and settles the state. The initialiser must succeed before touches are
 * accepted, since the handlers use the mask width and the thumb. The part pointers take no
 * references of their own: the node tree under the clipping node keeps the parts alive.
 */
#include "extension/ControlSwitch.h"

#include "2d/ClippingNode.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "events/Touch.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb) {
    return create(mask, on, off, thumb, nullptr, nullptr);
}

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                     Label* offLabel) {
    auto* control = new (std::nothrow) ControlSwitch();
    if (control && control->initWithMaskSprite(mask, on, off, thumb, onLabel, offLabel)) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

ControlSwitch::ControlSwitch() = default;
ControlSwitch::~ControlSwitch() = default;

bool ControlSwitch::initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb) {
    return initWithMaskSprite(mask, on, off, thumb, nullptr, nullptr);
}

// The strip holds, left to right, the on picture, the thumb at the seam and
// the off picture; each picture is as wide as the mask.
bool ControlSwitch::initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                       Label* offLabel) {
    if (!mask || !on || !off || !thumb || !Control::init()) return false;
    // On a repeated call the earlier strip is taken out, so two strips never hang under the
    // control.
    if (clipper_) clipper_->removeFromParent();
    maskWidth_ = mask->getContentSize().width;
    const Size size = mask->getContentSize();
    mask->setPosition(Vec2(size.width / 2, size.height / 2));
    clipper_ = ClippingNode::create(mask);
    // Mask pixels count as part of the opening only where their alpha is above one half.
    clipper_->setAlphaThreshold(0.5f);
    strip_ = Node::create();
    onSprite_ = on;
    offSprite_ = off;
    thumbSprite_ = thumb;
    for (Node* part : {static_cast<Node*>(on), static_cast<Node*>(off), static_cast<Node*>(thumb)}) {
        // A node can have one parent at a time, so a part used elsewhere is detached before it
        // joins the strip.
        if (part->getParent()) part->removeFromParent();
        strip_->addChild(part, part == thumb ? 2 : 0);
    }
    if (onLabel) on->addChild(onLabel);
    if (offLabel) off->addChild(offLabel);
    if (onLabel) onLabel->setPosition(Vec2(on->getContentSize().width / 2, on->getContentSize().height / 2));
    if (offLabel) offLabel->setPosition(Vec2(off->getContentSize().width / 2, off->getContentSize().height / 2));
    clipper_->addChild(strip_);
    addChild(clipper_);
    drawAsOwn(clipper_);
    // Must come before setSliderRatio, which centres the parts on the content height.
    setContentSize(size);
    // The state is set directly instead of through setOn, so a new switch starts on without
    // sending VALUE_CHANGED.
    on_ = true;
    setSliderRatio(1);
    return true;
}

void ControlSwitch::setSliderRatio(float ratio) {
    ratio_ = std::min(std::max(ratio, 0.0f), 1.0f);
    const float height = getContentSize().height;
    // At 1 the seam (the thumb) sits at the right edge: the on picture fills the mask.
    const float seam = maskWidth_ * ratio_;
    // With a mask and pictures 100 wide and a ratio of 0.25 the seam is at 25: the on picture is
    // centred at -25 and the off picture at 75, so they meet there.
    onSprite_->setPosition(Vec2(seam - onSprite_->getContentSize().width / 2, height / 2));
    offSprite_->setPosition(Vec2(seam + offSprite_->getContentSize().width / 2, height / 2));
    // The thumb stops half its width before either edge to stay whole inside the mask: 40 wide on
    // a mask of 100, it ranges from 20 to 80 while the seam runs from 0 to 100.
    thumbSprite_->setPosition(Vec2(std::min(std::max(seam, thumbSprite_->getContentSize().width / 2),
                                            maskWidth_ - thumbSprite_->getContentSize().width / 2),
                                   height / 2));
}

void ControlSwitch::setOn(bool on, bool) {
    // Compared before on_ is overwritten. The strip snaps to its end even when the state stays the
    // same, which tidies up after a half-finished drag, but the event goes out for a real change
    // only.
    const bool changed = on != on_;
    on_ = on;
    if (clipper_) setSliderRatio(on ? 1.0f : 0.0f);
    if (changed) sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSwitch::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (strip_) strip_->setOpacity(enabled ? 255 : 128);
}

Vec2 ControlSwitch::locationFromTouch(Touch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool ControlSwitch::onTouchBegan(Touch* touch, Event*) {
    if (!clipper_ || !takesTouch(touch)) return false;
    tracking_ = true;
    moved_ = false;
    // Remembers how far the finger is from the seam, so the strip doesn't jump on the first move.
    // With the seam at 100 and a touch at 80 this is -20; a move to 50 then puts the seam at 70, a
    // ratio of 0.7.
    initialTouchX_ = locationFromTouch(touch).x - maskWidth_ * ratio_;
    thumbSprite_->setColor(pressedTint);
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    const float x = locationFromTouch(touch).x - initialTouchX_;
    // A shift of up to one point from the seam's current place does not turn a tap into a drag.
    if (std::fabs(x - maskWidth_ * ratio_) > 1.0f) moved_ = true;
    if (maskWidth_ > 0) setSliderRatio(x / maskWidth_);
}

void ControlSwitch::onTouchEnded(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    thumbSprite_->setColor(Color3B::WHITE);
    // A drag settles on the nearer side, with exactly one half counting as on; a tap flips the
    // state.
    setOn(moved_ ? ratio_ >= 0.5f : !on_, true);
}

void ControlSwitch::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    thumbSprite_->setColor(Color3B::WHITE);
    // Unlike a finished touch, a cancelled tap keeps the state; a cancelled drag still settles on
    // the nearer side.
    setOn(moved_ ? ratio_ >= 0.5f : on_, true);
}

} // namespace extension
} // namespace cocos2d
