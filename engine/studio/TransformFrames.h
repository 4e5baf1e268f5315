/*
 * Holds the values of transform key frames and the goals they tween to. The setters change only
 * the stored value; the node changes when the frame is entered or applied. A goal is working state
 * that onEnter fills from the next frame, so it has no accessor. Kinds that tween override both
 * onEnter and onApply, or inherit them from SkewFrame.
 */
#pragma once

#include "math/Vec2.h"
#include "studio/Frame.h"

namespace cocostudio {
namespace timeline {

// The key frames that place the node: position, scale, rotation, skew,
// rotation by skew and anchor point. All but the anchor point tween towards
// the next key frame when it is of the same kind.

class PositionFrame : public Frame {
public:
    static PositionFrame* create() { return createFrame<PositionFrame>(); }
    PositionFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    const cocos2d::Vec2& getPosition() const { return position_; }
    // While the frame is tweening, a new position moves the start of the tween from the next
    // onApply on, but the goal stays as onEnter left it.
    void setPosition(const cocos2d::Vec2& position) { position_ = position; }
    float getX() const { return position_.x; }
    float getY() const { return position_.y; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }

protected:
    void onApply(float percent) override;

private:
    cocos2d::Vec2 position_;
    // The end of the running tween: the next key frame's position, or this frame's own when there
    // is none of the same kind. Valid after onEnter.
    cocos2d::Vec2 goal_;
};

class ScaleFrame : public Frame {
public:
    static ScaleFrame* create() { return createFrame<ScaleFrame>(); }
    ScaleFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    // Gives both axes the same factor; the goals are untouched until the next onEnter.
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }

protected:
    void onApply(float percent) override;

private:
    // The default is 1, the natural size, whereas the other kinds here start from 0.
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float goalX_ = 1.0f, goalY_ = 1.0f;
};

class RotationFrame : public Frame {
public:
    static RotationFrame* create() { return createFrame<RotationFrame>(); }
    RotationFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    float getRotation() const { return rotation_; }
    void setRotation(float rotation) { rotation_ = rotation; }

protected:
    void onApply(float percent) override;

private:
    // In degrees, as Node::setRotation takes it. Values beyond a full turn are kept, so a tween
    // from 0 to 720 has ends two turns apart.
    float rotation_ = 0.0f;
    float goal_ = 0.0f;
};

// Skew angles in degrees; the rotation-skew kind sets the node's rotation
// skews with the same two values.
class SkewFrame : public Frame {
public:
    static SkewFrame* create() { return createFrame<SkewFrame>(); }
    SkewFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    void setSkewX(float skew) { skewX_ = skew; }
    void setSkewY(float skew) { skewY_ = skew; }

protected:
    void onApply(float percent) override;
    // Sets the two angles on the node.
    virtual void setOnNode(float x, float y);
    // Fills the copy with the base properties and both angles, for the clone methods of this class
    // and of RotationSkewFrame.
    void copySkews(SkewFrame* copy) const;

private:
    float skewX_ = 0.0f, skewY_ = 0.0f;
    float goalX_ = 0.0f, goalY_ = 0.0f;
};

// Inherits the values, the goals and the tweening. It needs a create and a clone of its own, since
// those inherited would make a plain SkewFrame.
class RotationSkewFrame : public SkewFrame {
public:
    static RotationSkewFrame* create() { return createFrame<RotationSkewFrame>(); }
    RotationSkewFrame* clone() override;

protected:
    void setOnNode(float x, float y) override;
};

// Has no onApply of its own and no goal: the point is set on entering and then holds.
class AnchorPointFrame : public Frame {
public:
    static AnchorPointFrame* create() { return createFrame<AnchorPointFrame>(); }
    AnchorPointFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    const cocos2d::Vec2& getAnchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const cocos2d::Vec2& point) { anchorPoint_ = point; }

private:
    cocos2d::Vec2 anchorPoint_;
};

} // namespace timeline
} // namespace cocostudio
