#include "studio/armature/Tween.h"

#include "2d/CreateInitialised.h"
#include "studio/TweenCurve.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/Bone.h"

#include <cmath>

namespace cocostudio {

namespace {

float tweenMix(float from, float to, float t) { return from + (to - from) * t; }
int tweenMixChannel(int from, int to, float t) { return static_cast<int>(std::lround(tweenMix(float(from), float(to), t))); }

// The values part-way from one pose to the next.
void tweenMixPose(const BaseData& from, const BaseData& to, float t, BaseData* out) {
    out->x = tweenMix(from.x, to.x, t);
    out->y = tweenMix(from.y, to.y, t);
    out->skewX = tweenMix(from.skewX, to.skewX, t);
    out->skewY = tweenMix(from.skewY, to.skewY, t);
    out->scaleX = tweenMix(from.scaleX, to.scaleX, t);
    out->scaleY = tweenMix(from.scaleY, to.scaleY, t);
    out->isUseColorInfo = from.isUseColorInfo || to.isUseColorInfo;
    out->a = tweenMixChannel(from.a, to.a, t);
    out->r = tweenMixChannel(from.r, to.r, t);
    out->g = tweenMixChannel(from.g, to.g, t);
    out->b = tweenMixChannel(from.b, to.b, t);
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
    if (Bone* bone = bone_.get()) blendStart_.copy(bone->getTweenData());
}

void Tween::gotoAndPlay(int frameIndex) {
    gotoFrame(frameIndex);
    isPause_ = false;
    isComplete_ = false;
    isPlaying_ = true;
    applyFrame(currentFrame_);
}

void Tween::gotoAndPause(int frameIndex) {
    gotoFrame(frameIndex);
    isPause_ = true;
    applyFrame(currentFrame_);
}

void Tween::updateHandler() {
    if (rawDuration_ > 0 && currentFrame_ > rawDuration_) {
        currentFrame_ = loop_ ? std::fmod(currentFrame_, static_cast<float>(rawDuration_)) : rawDuration_;
        if (!loop_) stop();
    }
    applyFrame(currentFrame_);
}

void Tween::applyFrame(float frame) {
    Bone* bone = bone_.get();
    if (!bone || !movementBoneData_ || movementBoneData_->frameList.empty()) return;
    const auto& frames = movementBoneData_->frameList;
    size_t key = 0;
    while (key + 1 < frames.size() && frames.at(key + 1)->frameID <= frame) ++key;
    const FrameData& from = *frames.at(key);
    if (key + 1 >= frames.size() || !from.isTween || frame <= from.frameID) return setPose(bone, from, from);
    const FrameData& to = *frames.at(key + 1);
    const float span = static_cast<float>(to.frameID - from.frameID);
    const float t = tweenAt(from.tweenEasing, (frame - from.frameID) / span, from.easingParams);
    BaseData values;
    tweenMixPose(from, to, t, &values);
    setPose(bone, values, from);
}

void Tween::applyBlend(float progress) {
    Bone* bone = bone_.get();
    if (!bone || !movementBoneData_ || movementBoneData_->frameList.empty()) return;
    const FrameData& first = *movementBoneData_->frameList.at(0);
    BaseData values;
    tweenMixPose(blendStart_, first, progress, &values);
    setPose(bone, values, first);
}

void Tween::setPose(Bone* bone, const BaseData& values, const FrameData& keyFrame) {
    BaseData& tween = bone->getTweenData();
    const int zOrder = keyFrame.zOrder;
    tween.copy(values);
    tween.zOrder = zOrder;
    if (!bone->isIgnoreMovementBoneData()) bone->changeDisplayWithIndex(keyFrame.displayIndex, false);
    bone->updateZOrder();
    bone->updateColor();
    bone->setTransformDirty(true);
}

void Tween::eachEventBetween(float after, float upTo, const std::function<void(const FrameData&)>& report) const {
    if (!movementBoneData_) return;
    for (FrameData* frame : movementBoneData_->frameList) {
        if (!frame->strEvent.empty() && frame->frameID > after && frame->frameID <= upTo) report(*frame);
    }
}

} // namespace cocostudio
