#include "studio/armature/Tween.h"

#include "2d/CreateInitialised.h"
#include "studio/TweenCurve.h"
#include "studio/armature/Bone.h"

#include <cmath>

namespace cocostudio {

namespace {

float mix(float from, float to, float t) { return from + (to - from) * t; }
int mixChannel(int from, int to, float t) { return static_cast<int>(std::lround(mix(float(from), float(to), t))); }

// The values part-way from one pose to the next.
void mixPose(const BaseData& from, const BaseData& to, float t, BaseData* out) {
    out->x = mix(from.x, to.x, t);
    out->y = mix(from.y, to.y, t);
    out->skewX = mix(from.skewX, to.skewX, t);
    out->skewY = mix(from.skewY, to.skewY, t);
    out->scaleX = mix(from.scaleX, to.scaleX, t);
    out->scaleY = mix(from.scaleY, to.scaleY, t);
    out->isUseColorInfo = from.isUseColorInfo || to.isUseColorInfo;
    out->a = mixChannel(from.a, to.a, t);
    out->r = mixChannel(from.r, to.r, t);
    out->g = mixChannel(from.g, to.g, t);
    out->b = mixChannel(from.b, to.b, t);
}

} // namespace

Tween* Tween::create(Bone* bone) { return cocos2d::createInitialised<Tween>(&Tween::init, bone); }

bool Tween::init(Bone* bone) {
    bone_ = bone;
    return true;
}

void Tween::play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                 int tweenEasing) {
    ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    movementBoneData_ = movementBoneData;
    rawDuration_ = movementBoneData ? movementBoneData->duration : 0;
    if (bone_) blendStart_.copy(bone_->getTweenData());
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
    if (!bone_ || !movementBoneData_ || movementBoneData_->frameList.empty()) return;
    const auto& frames = movementBoneData_->frameList;
    size_t key = 0;
    while (key + 1 < frames.size() && frames.at(key + 1)->frameID <= frame) ++key;
    const FrameData& from = *frames.at(key);
    if (key + 1 >= frames.size() || !from.isTween || frame <= from.frameID) return setPose(from, from);
    const FrameData& to = *frames.at(key + 1);
    const float span = static_cast<float>(to.frameID - from.frameID);
    const float t = tweenAt(from.tweenEasing, (frame - from.frameID) / span, from.easingParams);
    BaseData values;
    mixPose(from, to, t, &values);
    setPose(values, from);
}

void Tween::applyBlend(float progress) {
    if (!bone_ || !movementBoneData_ || movementBoneData_->frameList.empty()) return;
    const FrameData& first = *movementBoneData_->frameList.at(0);
    BaseData values;
    mixPose(blendStart_, first, progress, &values);
    setPose(values, first);
}

void Tween::setPose(const BaseData& values, const FrameData& keyFrame) {
    BaseData& tween = bone_->getTweenData();
    const int zOrder = keyFrame.zOrder;
    tween.copy(values);
    tween.zOrder = zOrder;
    if (!bone_->isIgnoreMovementBoneData()) bone_->changeDisplayWithIndex(keyFrame.displayIndex, false);
    bone_->updateZOrder();
    bone_->updateColor();
    bone_->setTransformDirty(true);
}

void Tween::eachEventBetween(float after, float upTo, const std::function<void(const FrameData&)>& report) const {
    if (!movementBoneData_) return;
    for (FrameData* frame : movementBoneData_->frameList) {
        if (!frame->strEvent.empty() && frame->frameID > after && frame->frameID <= upTo) report(*frame);
    }
}

} // namespace cocostudio
