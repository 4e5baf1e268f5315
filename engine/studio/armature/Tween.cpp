/*
 * Samples a bone's key frames at the play-head and writes the pose into the bone's tween data.
 * play stores the movement and a copy of the current pose. After that, updates and jumps go
 * through applyFrame, which finds the key frame, mixes towards the next and has showKeyFrame pass
 * the result on to the bone. applyBlend instead mixes from the stored pose to the first key frame.
 * The last key frame's span and curve are cached, and play must reset both.
 */
#include "studio/armature/Tween.h"

#include "2d/CreateInitialised.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/Bone.h"

#include <cmath>
#include <limits>

namespace cocostudio {

namespace {

float tweenMix(float from, float to, float t) { return from + (to - from) * t; }

// A colour channel part-way; a channel the two frames share stays exact.
int tweenMixChannel(int from, int to, float t) {
    // Halves round away from zero: 0 to 255 at 0.5 is 127.5 and gives 128.
    return from == to ? from : static_cast<int>(std::lround(tweenMix(float(from), float(to), t)));
}

// The values part-way from one pose to the next. The z order is the key
// frame's; a pose between frames carries no extra rotation.
void tweenMixPose(const BaseData& from, const BaseData& to, float t, BaseData* out) {
    out->x = tweenMix(from.x, to.x, t);
    out->y = tweenMix(from.y, to.y, t);
    out->skewX = tweenMix(from.skewX, to.skewX, t);
    out->skewY = tweenMix(from.skewY, to.skewY, t);
    out->scaleX = tweenMix(from.scaleX, to.scaleX, t);
    out->scaleY = tweenMix(from.scaleY, to.scaleY, t);
    out->tweenRotate = 0.0f;
    out->isUseColorInfo = from.isUseColorInfo || to.isUseColorInfo;
    out->a = tweenMixChannel(from.a, to.a, t);
    out->r = tweenMixChannel(from.r, to.r, t);
    out->g = tweenMixChannel(from.g, to.g, t);
    out->b = tweenMixChannel(from.b, to.b, t);
}

// Repeated frame ids count as in order. Only an ordered list lets keyFrameAt trust its cached
// span.
bool framesInFrameOrder(const cocos2d::Vector<FrameData*>& frames) {
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames.at(i)->frameID < frames.at(i - 1)->frameID) return false;
    }
    return true;
}

} // namespace

Tween* Tween::create(Bone* bone) { return cocos2d::createInitialised<Tween>(&Tween::init, bone); }

bool Tween::init(Bone* bone) {
    bone_ = bone;
    return true;
}

void Tween::setAnimation(ArmatureAnimation* animation) { animation_ = animation; }

ArmatureAnimation* Tween::getAnimation() const { return static_cast<ArmatureAnimation*>(animation_.get()); }

void Tween::play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                 int tweenEasing) {
    ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    movementBoneData_ = movementBoneData;
    rawDuration_ = movementBoneData ? movementBoneData->duration : 0;
    framesInOrder_ = movementBoneData && framesInFrameOrder(movementBoneData->frameList);
    // A span from 0 to 0 contains no frame, so the first lookup of the new movement has to scan.
    keySpanStart_ = 0.0f;
    keySpanEnd_ = 0.0f;
    // The curve is cached by key index alone, so a curve from the previous movement would
    // otherwise pass for this one's.
    curveKnown_ = false;
    // Copied before any frame of the new movement overwrites the tween data, since applyBlend
    // starts from it.
    if (Bone* bone = movedBone()) blendStart_.copy(bone->getTweenData());
}

void Tween::gotoAndPlay(int frameIndex) {
    gotoFrame(frameIndex);
    isPause_ = false;
    isComplete_ = false;
    isPlaying_ = true;
    // Applied at once, so the bone takes the pose without waiting for an update.
    applyFrame(currentFrame_);
}

void Tween::gotoAndPause(int frameIndex) {
    gotoFrame(frameIndex);
    isPause_ = true;
    applyFrame(currentFrame_);
}

void Tween::updateHandler() {
    if (rawDuration_ > 0 && currentFrame_ > rawDuration_) {
        // With a duration of 60, a looping play-head at 130 wraps to 10, and one that plays once
        // is held at 60 and stopped. Exactly 60 is not wrapped, so the final frame can be shown.
        // After stop the held frame is still applied below, and later updates return early.
        currentFrame_ = loop_ ? std::fmod(currentFrame_, static_cast<float>(rawDuration_)) : rawDuration_;
        if (!loop_) stop();
    }
    applyFrame(currentFrame_);
}

void Tween::applyFrame(float frame) {
    Bone* bone = movedBone();
    if (!bone || !movementBoneData_ || movementBoneData_->frameList.empty()) return;
    const auto& frames = movementBoneData_->frameList;
    const size_t key = keyFrameAt(frame);
    const FrameData& from = *frames.at(key);
    BaseData& pose = bone->getTweenData();
    // The pose is copied unmixed on the last key frame, on one that does not tween, and at or
    // before the key frame's own id. Past this test the frame lies between the two ids, so the
    // span divided by below is above zero.
    if (key + 1 >= frames.size() || !from.isTween || frame <= from.frameID) {
        pose.copy(from);
    } else {
        const FrameData& to = *frames.at(key + 1);
        const float span = static_cast<float>(to.frameID - from.frameID);
        // Between ids 10 and 20, frame 14 enters the curve as 0.4.
        tweenMixPose(from, to, curveOf(key).at((frame - from.frameID) / span), &pose);
    }
    // Set here because tweenMixPose does not write the z order.
    pose.zOrder = from.zOrder;
    showKeyFrame(bone, from);
}

// Finds the last key frame reached before the first one still ahead, and remembers the span it
// covers. With ids 0, 10 and 20, frame 14 gives key 1 and the span from 10 up to but not including
// 20, so frames in it skip the scan. Of neighbours with equal ids the later is chosen.
size_t Tween::keyFrameAt(float frame) {
    if (framesInOrder_ && frame >= keySpanStart_ && frame < keySpanEnd_) return lastKey_;
    const auto& frames = movementBoneData_->frameList;
    size_t key = 0;
    while (key + 1 < frames.size() && frames.at(key + 1)->frameID <= frame) ++key;
    lastKey_ = key;
    constexpr float unbounded = std::numeric_limits<float>::infinity();
    // Key 0 also serves frames before its own id, so its span has no lower end.
    keySpanStart_ = key == 0 ? -unbounded : static_cast<float>(frames.at(key)->frameID);
    keySpanEnd_ = key + 1 < frames.size() ? static_cast<float>(frames.at(key + 1)->frameID) : unbounded;
    return key;
}

const TweenCurve& Tween::curveOf(size_t key) {
    // The curve is worked out again only when the key frame changes, not for each frame within it.
    if (!curveKnown_ || curveKey_ != key) {
        const FrameData& frame = *movementBoneData_->frameList.at(key);
        curve_ = tweenCurveOf(frame.tweenEasing, frame.easingParams);
        curveKey_ = key;
        curveKnown_ = true;
    }
    return curve_;
}

// Progress 0 gives the pose held when play was called and 1 gives the first key frame's. The z
// order and display are the first key frame's from the start.
void Tween::applyBlend(float progress) {
    Bone* bone = movedBone();
    if (!bone || !movementBoneData_ || movementBoneData_->frameList.empty()) return;
    const FrameData& first = *movementBoneData_->frameList.at(0);
    BaseData& pose = bone->getTweenData();
    tweenMixPose(blendStart_, first, progress, &pose);
    pose.zOrder = first.zOrder;
    showKeyFrame(bone, first);
}

void Tween::showKeyFrame(Bone* bone, const FrameData& keyFrame) {
    // The flag lets a bone keep its display while it still takes the movement's poses.
    if (!bone->isIgnoreMovementBoneData()) bone->changeDisplayWithIndex(keyFrame.displayIndex, false);
    bone->updateZOrder();
    bone->updateColor();
    bone->setTransformDirty(true);
}

// The range leaves out its start and includes its end, so back-to-back ranges report an event
// once: one at frame 12 is reported for 8 to 12 but not for 12 to 16. An event on frame 0 needs a
// start below 0.
void Tween::eachEventBetween(float after, float upTo, const std::function<void(const FrameData&)>& report) const {
    if (!movementBoneData_) return;
    for (FrameData* frame : movementBoneData_->frameList) {
        if (!frame->strEvent.empty() && frame->frameID > after && frame->frameID <= upTo) report(*frame);
    }
}

} // namespace cocostudio
