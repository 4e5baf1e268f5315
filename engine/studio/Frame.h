#pragma once

#include "2d/NodeLink.h"
#include "base/Ref.h"
#include "studio/StudioEnumerations.h"

#include <typeinfo>
#include <vector>

namespace cocos2d {
class Node;
}

namespace cocostudio {
namespace timeline {

class Timeline;

// A key frame of a timeline: at its index it sets one kind of value on the
// timeline's node; between it and the next key frame of its timeline it
// tweens that value (when tweening is on) along its tween type. The node is
// held weakly, the timeline is the one that holds the frame.
class Frame : public cocos2d::Ref {
public:
    // An autoreleased copy of the same kind with the same values.
    virtual Frame* clone() = 0;

    unsigned int getFrameIndex() const { return frameIndex_; }
    // Moving a frame keeps its timeline's frames in index order.
    void setFrameIndex(unsigned int index);
    Timeline* getTimeline() const { return timeline_; }
    // Moves the frame into the timeline (out of its own with null).
    void setTimeline(Timeline* timeline);
    virtual void setNode(cocos2d::Node* node) { node_.set(node); }
    cocos2d::Node* getNode() const { return node_.get(); }

    bool isTween() const { return tween_; }
    void setTween(bool tween) { tween_ = tween; }
    cocos2d::tweenfunc::TweenType getTweenType() const { return tweenType_; }
    void setTweenType(cocos2d::tweenfunc::TweenType type) { tweenType_ = type; }
    const std::vector<float>& getEasingParams() const { return easingParams_; }
    void setEasingParams(const std::vector<float>& parameters) { easingParams_ = parameters; }
    // Whether the frame acts when the playhead passes it, not only when it
    // lands on it (events).
    bool isEnterWhenPassed() const { return enterWhenPassed_; }

    // The playhead reached this key frame: set the node to its value and
    // take the next key frame (null at the end) as the tween's goal.
    virtual void onEnter(Frame* nextFrame, int currentFrameIndex) {}
    // The progress (0..1) from this key frame to the next, eased by the
    // tween type; nothing when tweening is off.
    void apply(float percent);

protected:
    Frame() = default;

    // Sets the node to the value at the eased progress.
    virtual void onApply(float percent) {}
    // The frame's own settings into a copy.
    void copyFrameProperties(Frame* copy) const;

    bool enterWhenPassed_ = false;

private:
    friend class Timeline;

    unsigned int frameIndex_ = 0;
    bool tween_ = true;
    cocos2d::tweenfunc::TweenType tweenType_ = cocos2d::tweenfunc::Linear;
    std::vector<float> easingParams_;
    Timeline* timeline_ = nullptr;
    cocos2d::NodeLink node_;
};

// The value between two values at a progress.
inline float tweenBetween(float from, float to, float percent) { return from + (to - from) * percent; }

// The next key frame when it is of the frame's own kind, else null.
template <class Kind>
const Kind* nextOfSameKind(const Kind* frame, const Frame* next) {
    return next && typeid(*next) == typeid(*frame) ? static_cast<const Kind*>(next) : nullptr;
}

// An autoreleased new frame of a kind.
template <class Kind>
Kind* createFrame() {
    auto* frame = new Kind();
    frame->autorelease();
    return frame;
}

} // namespace timeline
} // namespace cocostudio
