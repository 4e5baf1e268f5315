/*
 * Turns the key frames of one node into engine actions. Each kind of value (position, scale,
 * rotation, opacity, colour, visibility) becomes a channel of its own, a sequence built from the
 * frames that give that kind, and createAction runs the channels side by side. updateToFrameByTime
 * builds the same action but applies it at a single moment instead of running it. Both depend on
 * the frame order that addFrame keeps.
 */
#include "studio/ActionNode.h"

#include "2d/Node.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionMotion.h"
#include "actions/ActionTransform.h"
#include "base/RefPtr.h"
#include "studio/ActionTags.h"
#include "studio/TweenEaseAction.h"

#include <algorithm>

namespace cocostudio {

namespace {

using cocos2d::ActionInterval;
using cocos2d::FiniteTimeAction;
using cocos2d::Vector;

// The steps [begin, end) one after the other, paired as a balanced tree: a
// list of any length is stepped, copied and freed through nesting no deeper
// than the logarithm of its length.
FiniteTimeAction* balancedSequence(const Vector<FiniteTimeAction*>& steps, size_t begin, size_t end) {
    // The range must hold at least one step, since an empty one would split into itself without
    // end. Five steps split into two and three.
    if (end - begin == 1) return steps.at(begin);
    const size_t middle = begin + (end - begin) / 2;
    return cocos2d::Sequence::createWithTwoActions(balancedSequence(steps, begin, middle),
                                                   balancedSequence(steps, middle, end));
}

// One kind of value as a sequence over the frames that give it: `makeTo`
// makes the interval action that takes the node to a value in a duration.
template <class V, class MakeTo>
FiniteTimeAction* actionNodeChannel(const std::vector<ActionFrameData>& frames, std::optional<V> ActionFrameData::*kind,
                                    float unitTime, MakeTo makeTo) {
    Vector<FiniteTimeAction*> steps;
    const ActionFrameData* previous = nullptr;
    for (const ActionFrameData& frame : frames) {
        // A frame without this kind is passed over and does not become `previous`: positions at
        // frames 0 and 20 with only a rotation at 10 still give one move of 20 frames.
        if (!(frame.*kind)) continue;
        const V& value = *(frame.*kind);
        if (!previous) {
            // The first value is not moved to but set at its frame: at index 5 and 0.1 s a frame,
            // the node waits 0.5 s and then gets the value from an action of no length.
            if (frame.frameIndex > 0) steps.pushBack(cocos2d::DelayTime::create(frame.frameIndex * unitTime));
            steps.pushBack(makeTo(0.0f, value));
        } else {
            // The length is the gap between the two frames, so indices 5 and 15 at 0.1 s a frame
            // give 1 s. The curve comes from the earlier frame, which describes the way out of it.
            ActionInterval* move = makeTo((frame.frameIndex - previous->frameIndex) * unitTime, value);
            steps.pushBack(TweenEaseAction::wrap(move, tweenCurveOf(previous->tweenType, previous->tweenParameters)));
        }
        previous = &frame;
    }
    if (steps.empty()) return nullptr;
    return balancedSequence(steps, 0, steps.size());
}

ActionInterval* actionNodeVisibility(float duration, bool visible) {
    FiniteTimeAction* set = visible ? static_cast<FiniteTimeAction*>(cocos2d::Show::create())
                                    : static_cast<FiniteTimeAction*>(cocos2d::Hide::create());
    // Visibility cannot blend, so the delay fills the gap and the switch comes at its end.
    return cocos2d::Sequence::createWithTwoActions(cocos2d::DelayTime::create(duration), set);
}

} // namespace

ActionNode* ActionNode::create() {
    auto* node = new ActionNode();
    node->autorelease();
    return node;
}

cocos2d::Node* ActionNode::getNode() {
    // The search walks the whole subtree, so its result is kept in the link. While no node has the
    // tag, each call searches again.
    if (!node_.get() && root_.get()) {
        const auto nodes = nodesByActionTag(root_.get());
        const auto found = nodes.find(actionTag_);
        if (found != nodes.end()) node_.set(found->second);
    }
    return node_.get();
}

void ActionNode::addFrame(const ActionFrameData& frame) {
    // upper_bound gives the place after frames of an equal index. The sorted order keeps the
    // durations between frames from going negative and lets getLastFrameIndex read the last
    // element.
    const auto place = std::upper_bound(
        frames_.begin(), frames_.end(), frame.frameIndex,
        [](int index, const ActionFrameData& other) { return index < other.frameIndex; });
    frames_.insert(place, frame);
}

ActionInterval* ActionNode::createAction(float unitTime) const {
    using cocos2d::Color3B;
    using cocos2d::Vec2;
    FiniteTimeAction* channels[] = {
        actionNodeChannel<Vec2>(frames_, &ActionFrameData::position, unitTime,
                                [](float d, const Vec2& v) { return cocos2d::MoveTo::create(d, v); }),
        actionNodeChannel<Vec2>(frames_, &ActionFrameData::scale, unitTime,
                                [](float d, const Vec2& v) { return cocos2d::ScaleTo::create(d, v.x, v.y); }),
        actionNodeChannel<float>(frames_, &ActionFrameData::rotation, unitTime,
                                 [](float d, float v) { return cocos2d::RotateTo::create(d, v); }),
        actionNodeChannel<uint8_t>(frames_, &ActionFrameData::opacity, unitTime,
                                   [](float d, uint8_t v) { return cocos2d::FadeTo::create(d, v); }),
        actionNodeChannel<Color3B>(frames_, &ActionFrameData::color, unitTime,
                                   [](float d, const Color3B& v) { return cocos2d::TintTo::create(d, v); }),
        actionNodeChannel<bool>(frames_, &ActionFrameData::visible, unitTime, actionNodeVisibility),
    };
    Vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* channel : channels) present.pushBack(channel);
    // Frames that carry no value at all give no channel. They still count in getLastFrameIndex, so
    // the action can be shorter than the last index suggests.
    if (present.empty()) return nullptr;
    return cocos2d::Spawn::create(present);
}

void ActionNode::updateToFrameByTime(float time, float unitTime) {
    cocos2d::Node* node = getNode();
    if (!node) return;
    const cocos2d::RefPtr<ActionInterval> action(createAction(unitTime));
    if (!action) return;
    const float duration = action->getDuration();
    // With a last value at 1 s, a time of 0.25 gives 0.25 and a time of 3 gives 1. An action of no
    // length goes straight to its end, which also avoids dividing by zero.
    const float progress = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    action->startWithTarget(node);
    // A time that is not a number passes through clamp unchanged and fails the comparison with
    // itself, so it counts as the beginning.
    action->update(progress == progress ? progress : 0.0f);
    action->stop();
}

} // namespace cocostudio
