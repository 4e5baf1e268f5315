/*
 * Puts the values of transform key frames on the node and moves them along between two key frames.
 * Entering a frame sets its own value at once and, for the kinds that tween, stores the goal taken
 * from the next frame; onApply then sets a value between the two for a given percent. So onEnter
 * must come before onApply. Without a node, nothing is set but the goal is still stored.
 */
#include "studio/TransformFrames.h"

#include "2d/Node.h"

namespace cocostudio {
namespace timeline {

PositionFrame* PositionFrame::clone() {
    auto* copy = create();
    // Copies what the base class holds, then the key value. The goal is left out, as the next
    // onEnter works it out again.
    copyFrameProperties(copy);
    copy->position_ = position_;
    return copy;
}

void PositionFrame::onEnter(Frame* nextFrame, int) {
    const auto* next = nextOfSameKind<PositionFrame>(this, nextFrame);
    // Without a next frame of the kind, the goal is the frame's own position, so both ends of the
    // tween are the same. The goal is a copy: changing the next frame later has no effect until
    // this one is entered again.
    goal_ = next ? next->position_ : position_;
    if (cocos2d::Node* node = getNode()) node->setPosition(position_);
}

void PositionFrame::onApply(float percent) {
    if (cocos2d::Node* node = getNode()) {
        node->setPosition(cocos2d::Vec2(tweenBetween(position_.x, goal_.x, percent),
                                        tweenBetween(position_.y, goal_.y, percent)));
    }
}

ScaleFrame* ScaleFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->scaleX_ = scaleX_;
    copy->scaleY_ = scaleY_;
    return copy;
}

void ScaleFrame::onEnter(Frame* nextFrame, int) {
    const auto* next = nextOfSameKind<ScaleFrame>(this, nextFrame);
    goalX_ = next ? next->scaleX_ : scaleX_;
    goalY_ = next ? next->scaleY_ : scaleY_;
    if (cocos2d::Node* node = getNode()) node->setScale(scaleX_, scaleY_);
}

void ScaleFrame::onApply(float percent) {
    if (cocos2d::Node* node = getNode()) {
        node->setScale(tweenBetween(scaleX_, goalX_, percent), tweenBetween(scaleY_, goalY_, percent));
    }
}

RotationFrame* RotationFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->rotation_ = rotation_;
    return copy;
}

void RotationFrame::onEnter(Frame* nextFrame, int) {
    const auto* next = nextOfSameKind<RotationFrame>(this, nextFrame);
    // The next angle is taken as it stands, and no shorter way round is looked for: from 350 to 10
    // the ends are 340 degrees apart.
    goal_ = next ? next->rotation_ : rotation_;
    if (cocos2d::Node* node = getNode()) node->setRotation(rotation_);
}

void RotationFrame::onApply(float percent) {
    if (cocos2d::Node* node = getNode()) node->setRotation(tweenBetween(rotation_, goal_, percent));
}

SkewFrame* SkewFrame::clone() {
    auto* copy = create();
    copySkews(copy);
    return copy;
}

// Copies the base properties too, so the clone methods of both skew kinds need no other call.
void SkewFrame::copySkews(SkewFrame* copy) const {
    copyFrameProperties(copy);
    copy->skewX_ = skewX_;
    copy->skewY_ = skewY_;
}

void SkewFrame::onEnter(Frame* nextFrame, int) {
    const auto* next = nextOfSameKind<SkewFrame>(this, nextFrame);
    goalX_ = next ? next->skewX_ : skewX_;
    goalY_ = next ? next->skewY_ : skewY_;
    // Goes through the virtual setter, which lets RotationSkewFrame share this method and onApply
    // and replace only the calls on the node.
    setOnNode(skewX_, skewY_);
}

void SkewFrame::onApply(float percent) {
    setOnNode(tweenBetween(skewX_, goalX_, percent), tweenBetween(skewY_, goalY_, percent));
}

void SkewFrame::setOnNode(float x, float y) {
    if (cocos2d::Node* node = getNode()) {
        node->setSkewX(x);
        node->setSkewY(y);
    }
}

RotationSkewFrame* RotationSkewFrame::clone() {
    auto* copy = create();
    copySkews(copy);
    return copy;
}

void RotationSkewFrame::setOnNode(float x, float y) {
    if (cocos2d::Node* node = getNode()) {
        node->setRotationSkewX(x);
        node->setRotationSkewY(y);
    }
}

AnchorPointFrame* AnchorPointFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->anchorPoint_ = anchorPoint_;
    return copy;
}

// Ignores the next frame and keeps no goal, so the anchor point jumps from key frame to key frame.
void AnchorPointFrame::onEnter(Frame*, int) {
    if (cocos2d::Node* node = getNode()) node->setAnchorPoint(anchorPoint_);
}

} // namespace timeline
} // namespace cocostudio
