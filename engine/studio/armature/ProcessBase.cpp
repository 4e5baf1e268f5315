/*
 * Moves a play-head, counted in frames, by elapsed seconds. play resets and starts it, update
 * advances it and calls updateHandler, where a subclass may wrap or hold it and apply the frame.
 */
#include "studio/armature/ProcessBase.h"

#include "math/SaturatedInt.h"

#include <cmath>

namespace cocostudio {

int ProcessBase::frameIndexOf(float frame) { return cocos2d::saturatedInt(std::floor(frame)); }

void ProcessBase::play(int durationTo, int durationTween, int loop, int tweenEasing) {
    isComplete_ = false;
    isPause_ = false;
    isPlaying_ = true;
    currentFrame_ = 0.0f;
    currentFrameIndex_ = 0;
    currentPercent_ = 0.0f;
    durationTo_ = durationTo;
    durationTween_ = durationTween;
    loop_ = loop > 0;
    tweenEasing_ = tweenEasing;
}

void ProcessBase::stop() {
    isComplete_ = true;
    isPlaying_ = false;
}

void ProcessBase::update(float dt) {
    // A NaN or infinite step is dropped because it would stay in currentFrame_ through every later
    // addition.
    if (isComplete_ || isPause_ || !std::isfinite(dt)) return;
    // At scale 2 a step of 0.05 seconds is 6 frames.
    currentFrame_ += processScale_ * (dt / frameInterval);
    if (rawDuration_ > 0) currentPercent_ = currentFrame_ / static_cast<float>(rawDuration_);
    updateHandler();
    // Taken after updateHandler, which may have moved the play-head.
    currentFrameIndex_ = frameIndexOf(currentFrame_);
}

void ProcessBase::gotoFrame(int frameIndex) {
    currentFrame_ = static_cast<float>(frameIndex < 0 ? 0 : frameIndex);
    currentFrameIndex_ = frameIndex < 0 ? 0 : frameIndex;
}

} // namespace cocostudio
