#pragma once

#include "2d/NodeLink.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "math/Vec2.h"
#include "studio/StudioEnumerations.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cocos2d {
class ActionInterval;
class Node;
} // namespace cocos2d

namespace cocostudio {

// One key frame of a scene-editor UI action: the values it gives its node
// (each kind present or not) and how it moves on to the next key frame that
// gives the same kind of value.
struct ActionFrameData {
    int frameIndex = 0;
    std::optional<cocos2d::Vec2> position;
    std::optional<cocos2d::Vec2> scale;
    std::optional<float> rotation;
    std::optional<uint8_t> opacity;
    std::optional<cocos2d::Color3B> color;
    std::optional<bool> visible;
    cocos2d::tweenfunc::TweenType tweenType = cocos2d::tweenfunc::Linear;
    std::vector<float> tweenParameters;
};

// The key frames of one node in a UI action, the node found by its action
// tag under a root (both held weakly).
class ActionNode : public cocos2d::Ref {
public:
    static ActionNode* create();

    int getActionTag() const { return actionTag_; }
    void setActionTag(int tag) { actionTag_ = tag; }
    // The node, found again under the root when it is not set or is gone.
    cocos2d::Node* getNode();
    void setNode(cocos2d::Node* node) { node_.set(node); }
    void setRoot(cocos2d::Node* root) { root_.set(root); }

    // Kept in frame order (frames of one index in order of arrival).
    void addFrame(const ActionFrameData& frame);
    const std::vector<ActionFrameData>& getFrames() const { return frames_; }
    // -1 without frames.
    int getLastFrameIndex() const { return frames_.empty() ? -1 : frames_.back().frameIndex; }

    // The frames as engine actions at unitTime seconds a frame: per kind of
    // value, a sequence that sets the first value at its frame and moves to
    // each later one along the earlier frame's tween; the kinds at once.
    // Null without frames.
    cocos2d::ActionInterval* createAction(float unitTime) const;
    // Sets the node to its values at the time.
    void updateToFrameByTime(float time, float unitTime);

private:
    int actionTag_ = 0;
    cocos2d::NodeLink node_;
    cocos2d::NodeLink root_;
    std::vector<ActionFrameData> frames_;
};

} // namespace cocostudio
