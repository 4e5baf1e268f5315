/*
 * Moves a playhead over a range of whole frames and passes each position on to the timelines. step
 * turns time into frames and calls advanceOneFrame for each, which steps the timelines and reports
 * the end of the range, while the jumps go through gotoTimelines instead. Each timeline points
 * back at the one player that owns it, and addTimeline, removeTimeline and the destructor keep
 * that pointer in line with the list.
 */
#include "studio/ActionTimeline.h"

#include "2d/Node.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "studio/ActionTags.h"

#include <algorithm>

namespace cocostudio {
namespace timeline {

namespace {

// Frames of director time within this much of a whole frame count as one.
constexpr float wholeFrameTolerance = 1e-3f;

} // namespace

ActionTimeline* ActionTimeline::create() {
    auto* action = new ActionTimeline();
    action->autorelease();
    return action;
}

ActionTimeline::~ActionTimeline() {
    // A timeline held elsewhere can outlive the player, and its plain back pointer would then
    // dangle.
    for (Timeline* timeline : timelines_) timeline->actionTimeline_ = nullptr;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, duration_, loop); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    // The order matters, as each line relies on the one before: a start of -5, an end of 20 and a
    // current frame of 30 become 0, 20 and 20.
    startFrame_ = std::max(startIndex, 0);
    endFrame_ = std::max(endIndex, startFrame_);
    currentFrame_ = std::clamp(currentFrameIndex, startFrame_, endFrame_);
    loop_ = loop;
    playing_ = true;
    elapsedFrames_ = 0.0f;
    gotoTimelines(currentFrame_);
}

void ActionTimeline::gotoFrameAndPause(int startIndex) {
    currentFrame_ = std::max(startIndex, 0);
    playing_ = false;
    elapsedFrames_ = 0.0f;
    gotoTimelines(currentFrame_);
}

void ActionTimeline::play(std::string name, bool loop) {
    const auto found = animationInfos_.find(name);
    if (found == animationInfos_.end()) {
        cocos2d::log("ActionTimeline: no animation named \"%s\"", name.c_str());
        // An unknown name leaves a play that is already under way untouched.
        return;
    }
    gotoFrameAndPlay(found->second.startIndex, found->second.endIndex, loop);
}

void ActionTimeline::setCurrentFrame(int frameIndex) {
    if (frameIndex < startFrame_ || frameIndex > endFrame_) return;
    currentFrame_ = frameIndex;
    elapsedFrames_ = 0.0f;
    gotoTimelines(currentFrame_);
}

void ActionTimeline::addTimeline(Timeline* timeline) {
    // A timeline knows its player: no search of the list.
    if (!timeline || timeline->getActionTimeline() == this) return;
    // The old player's list may hold the last reference, so without this one the timeline could be
    // freed between the two lists.
    const cocos2d::RefPtr<Timeline> held(timeline);
    if (ActionTimeline* owner = timeline->getActionTimeline()) owner->removeTimeline(timeline);
    timelines_.pushBack(timeline);
    timeline->actionTimeline_ = this;
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
    if (!timeline || timeline->getActionTimeline() != this) return;
    // Cleared before the erase, which may free the timeline.
    timeline->actionTimeline_ = nullptr;
    timelines_.eraseObject(timeline);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) { animationInfos_.emplace(info.name, info); }

void ActionTimeline::removeAnimationInfo(std::string name) { animationInfos_.erase(name); }

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) {
    return animationInfos_.find(name) != animationInfos_.end();
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) {
    const auto found = animationInfos_.find(name);
    return found == animationInfos_.end() ? AnimationInfo() : found->second;
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
    if (!frameEventCallback_) return;
    // The callback may replace itself or drop the player and the frame.
    const auto callback = frameEventCallback_;
    const cocos2d::RefPtr<ActionTimeline> heldPlayer(this);
    const cocos2d::RefPtr<Frame> heldFrame(frame);
    callback(frame);
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->duration_ = duration_;
    copy->timeSpeed_ = timeSpeed_;
    copy->animationInfos_ = animationInfos_;
    // The copy gets timelines of its own, as one timeline can belong to only one player. Playhead,
    // range and callbacks are not carried over: the copy starts paused at frame 0.
    for (Timeline* timeline : timelines_) copy->addTimeline(timeline->clone());
    return copy;
}

void ActionTimeline::startWithTarget(cocos2d::Node* target) {
    Action::startWithTarget(target);
    // Binding comes first, so that the jump below finds nodes to set.
    if (target) bindTimelines(target);
    gotoTimelines(currentFrame_);
}

void ActionTimeline::bindTimelines(cocos2d::Node* root) {
    const bool unbound = std::any_of(timelines_.begin(), timelines_.end(),
                                     [](Timeline* timeline) { return !timeline->getNode(); });
    // Spares the walk through the subtree when there is nothing to bind. Timelines that have a
    // node keep it, even if the action starts on another target.
    if (!unbound) return;
    const auto nodes = nodesByActionTag(root);
    for (Timeline* timeline : timelines_) {
        if (timeline->getNode()) continue;
        const auto found = nodes.find(timeline->getActionTag());
        if (found != nodes.end()) timeline->setNode(found->second);
    }
}

void ActionTimeline::gotoTimelines(int frameIndex) {
    // Loops over a copy, so a change to the list on the way cannot upset the iteration.
    const cocos2d::Vector<Timeline*> timelines = timelines_;
    for (Timeline* timeline : timelines) timeline->gotoFrame(frameIndex);
}

void ActionTimeline::step(float dt) {
    // 0.05 s at speed 2 gives 6 frames. The negated test below also turns away a result that is
    // not a number.
    const float frames = dt * timeSpeed_ / kFrameInterval;
    if (!playing_ || !(frames > 0)) return;
    // A callback may drop the last outside reference to the player while the loop still uses it.
    const cocos2d::RefPtr<ActionTimeline> held(this);
    // The cap of 600 frames is 10 s at normal speed; time beyond it is dropped, not caught up
    // later.
    elapsedFrames_ = std::min(elapsedFrames_ + frames, static_cast<float>(kMaxFramesPerStep));
    // 2.5 frames advance twice and leave 0.5 for the next step. The tolerance lets 0.9995 count as
    // a whole frame, so rounding does not delay it by a step. playing_ is asked again each time
    // because a callback or the end of the range may clear it.
    while (playing_ && elapsedFrames_ >= 1.0f - wholeFrameTolerance) {
        elapsedFrames_ = std::max(elapsedFrames_ - 1.0f, 0.0f);
        advanceOneFrame();
    }
}

void ActionTimeline::advanceOneFrame() {
    // Going past the end leads back to the start even without a loop, so resume after a finished
    // play runs the range once more.
    currentFrame_ = currentFrame_ >= endFrame_ ? startFrame_ : currentFrame_ + 1;
    const cocos2d::Vector<Timeline*> timelines = timelines_;
    for (Timeline* timeline : timelines) timeline->stepToFrame(currentFrame_);
    if (currentFrame_ != endFrame_) return;
    // Cleared before the callback, so a new play started there is not switched off again.
    if (!loop_) playing_ = false;
    if (lastFrameCallback_) {
        // A copy is called, since the callback may replace or clear the stored one while it runs.
        const auto callback = lastFrameCallback_;
        callback();
    }
}

} // namespace timeline
} // namespace cocostudio
