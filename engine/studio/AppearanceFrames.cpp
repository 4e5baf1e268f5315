/*
 * Key frames that change how a node looks: visibility, colour, opacity, drawing order and picture.
 * Entering a frame sets its own value at once; colour and opacity also note the next frame's value
 * as a goal, which onApply then blends towards. Each clone copies the shared frame properties and
 * the frame's value but not the goal, which onEnter works out again.
 */
#include "studio/AppearanceFrames.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"

#include <cmath>

namespace cocostudio {
namespace timeline {

namespace {

// A progress that gives no number (an infinite percent where the two frames
// share the channel, or an easing of it) keeps the frame's own channel.
uint8_t appearanceTweenChannel(uint8_t from, uint8_t to, float percent) {
    const float value = std::round(tweenBetween(from, to, percent));
    if (std::isnan(value)) return from;
    // An easing can overshoot its ends, and converting a float outside 0 to 255 to uint8_t is
    // undefined in C++. So 263 becomes 255 and -4 becomes 0.
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

} // namespace

VisibleFrame* VisibleFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->visible_ = visible_;
    return copy;
}

void VisibleFrame::onEnter(Frame*, int) {
    if (cocos2d::Node* node = getNode()) node->setVisible(visible_);
}

ColorFrame* ColorFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->color_ = color_;
    return copy;
}

void ColorFrame::onEnter(Frame* nextFrame, int) {
    const auto* next = nextOfSameKind<ColorFrame>(this, nextFrame);
    // Without a following colour frame the goal is the frame's own colour, so the blend has
    // nowhere to move. It is set even when there is no node, since one may be bound before
    // onApply.
    goal_ = next ? next->color_ : color_;
    if (cocos2d::Node* node = getNode()) node->setColor(color_);
}

void ColorFrame::onApply(float percent) {
    if (cocos2d::Node* node = getNode()) {
        node->setColor(cocos2d::Color3B(appearanceTweenChannel(color_.r, goal_.r, percent),
                                        appearanceTweenChannel(color_.g, goal_.g, percent),
                                        appearanceTweenChannel(color_.b, goal_.b, percent)));
    }
}

AlphaFrame* AlphaFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->alpha_ = alpha_;
    return copy;
}

void AlphaFrame::onEnter(Frame* nextFrame, int) {
    const auto* next = nextOfSameKind<AlphaFrame>(this, nextFrame);
    goal_ = next ? next->alpha_ : alpha_;
    if (cocos2d::Node* node = getNode()) node->setOpacity(alpha_);
}

void AlphaFrame::onApply(float percent) {
    // Blends from the frame's own value, not from the node's present opacity, so repeated calls do
    // not add up.
    if (cocos2d::Node* node = getNode()) node->setOpacity(appearanceTweenChannel(alpha_, goal_, percent));
}

ZOrderFrame* ZOrderFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->zOrder_ = zOrder_;
    return copy;
}

void ZOrderFrame::onEnter(Frame*, int) {
    // The next frame is not looked at, as the order switches at once on entry.
    if (cocos2d::Node* node = getNode()) node->setLocalZOrder(zOrder_);
}

TextureFrame* TextureFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->textureName_ = textureName_;
    return copy;
}

void TextureFrame::onEnter(Frame*, int) {
    // The cast gives null both for a missing node and for one that is no sprite. An empty name
    // leaves the present picture.
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(getNode());
    if (!sprite || textureName_.empty()) return;
    // A cached sprite frame comes first; only a name unknown to the cache is taken as a texture.
    if (cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(textureName_)) {
        sprite->setSpriteFrame(frame);
    } else {
        sprite->setTexture(textureName_);
    }
}

} // namespace timeline
} // namespace cocostudio
