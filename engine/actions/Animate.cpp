/*
 * Plays an Animation on a Sprite by turning the progress of one interval into frame changes.
 * setAnimation works out when each frame is due within a loop, startWithTarget resets the
 * position, and update finds the current loop and lets showFramesUpTo set the frames now due. stop
 * puts back the frame remembered at the start, if there is one.
 */
#include "actions/Animate.h"

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "actions/ActionCreation.h"

#include <cmath>

namespace cocos2d {

Animate* Animate::create(Animation* animation) {
    return createAction<Animate>([&](Animate* made) { return made->initWithAnimation(animation); });
}

Animate::~Animate() {
    if (animation_) animation_->release();
    if (originalFrame_) originalFrame_->release();
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    // All loops lie within one duration, which is why update has to split the progress into loops
    // again.
    ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    setAnimation(animation);
    return true;
}

// start of frame i = (units of the frames before i) / total units
void Animate::setAnimation(Animation* animation) {
    hold(animation_, animation);
    splitTimes_.clear();
    if (!animation_) return;
    const float total = animation_->getTotalDelayUnits();
    float units = 0.0f;
    for (AnimationFrame* frame : animation_->getFrames()) {
        // The share is stored before the frame's own units are added, so the first frame starts at
        // 0: units 1, 2, 1 give 0, 0.25 and 0.75. With no units at all every start is 0, which
        // avoids a division by zero.
        splitTimes_.push_back(total > 0.0f ? units / total : 0.0f);
        units += frame->getDelayUnits();
    }
}

Animate* Animate::clone() const { return animation_ ? create(animation_->clone()) : nullptr; }

Animate* Animate::reverse() const {
    if (!animation_) return nullptr;
    Vector<AnimationFrame*> frames;
    const auto& forward = animation_->getFrames();
    // The index is unsigned, so it is tested before it is lowered; this also handles an empty
    // list.
    for (size_t i = forward.size(); i-- > 0;) frames.pushBack(forward.at(i)->clone());
    Animation* backward = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    backward->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backward);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    nextFrame_ = 0;
    executedLoops_ = 0.0f;
    SpriteFrame* original = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_ && animation_->getRestoreOriginalFrame()) {
        original = sprite->getSpriteFrame();
    }
    hold(originalFrame_, original);
}

void Animate::stop() {
    // The frame goes back before the base class stops, while getTarget still gives the sprite.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_);
    }
    hold(originalFrame_, static_cast<SpriteFrame*>(nullptr));
    ActionInterval::stop();
}

void Animate::update(float time) {
    if (!animation_) return;
    // At 1 the split would yield fraction 0 of a loop past the last. Skipping it leaves time at 1,
    // so the remaining frames are shown and the last one stays.
    if (time < 1.0f) {
        const float loops = static_cast<float>(animation_->getLoops());
        const float scaled = time * loops;
        const float loop = std::floor(scaled);
        // With 3 loops, t = 0.5 scales to 1.5: loop 1, fraction 0.5. Entering a new loop starts
        // again at the first frame.
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        time = scaled - loop;
    }
    showFramesUpTo(time);
}

void Animate::showFramesUpTo(float loopTime) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    const size_t count = std::min(frames.size(), splitTimes_.size());
    // A long step may pass several frames; they are set in order and the last one due remains
    // visible.
    while (nextFrame_ < count && splitTimes_[nextFrame_] <= loopTime) {
        sprite->setSpriteFrame(frames.at(nextFrame_)->getSpriteFrame());
        ++nextFrame_;
    }
}

} // namespace cocos2d
