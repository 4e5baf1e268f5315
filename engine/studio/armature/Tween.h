#pragma once

#include "studio/TweenCurve.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/ProcessBase.h"
#include "base/RefPtr.h"
#include "studio/armature/LivePtr.h"

#include <functional>

namespace cocostudio {

class ArmatureAnimation;
class Bone;

// One bone's part of a movement: it sets the bone's offset from its rest
// pose between the key frames, eased by each frame's tween type, switches
// the bone's display and z order at key frames, and blends into a new
// movement from the pose it had.
class Tween : public ProcessBase {
public:
    static Tween* create(Bone* bone);
    // The bone it moves (once the bone is gone the tween moves nothing).
    bool init(Bone* bone);

    // Starts the bone's frames, blending from the current pose over
    // `durationTo` frames. A bone without frames in the movement keeps its
    // pose. The last four follow ProcessBase::play.
    virtual void play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                      int tweenEasing);
    void gotoAndPlay(int frameIndex);
    void gotoAndPause(int frameIndex);

    // The bone that holds this tween as its own sets itself here while it
    // lives; the tween then moves it without asking whether it lives.
    void setOwnerBone(Bone* bone) { ownerBone_ = bone; }
    void setAnimation(ArmatureAnimation* animation);
    ArmatureAnimation* getAnimation() const;
    MovementBoneData* getMovementBoneData() const { return movementBoneData_.get(); }

    // The pose at a frame of the movement (fractional frames tween).
    void applyFrame(float frame);
    // The pose part-way (0..1) from the blend's start to the first frame.
    void applyBlend(float progress);
    // Calls `report` for every key frame with an event whose index lies in
    // (after, upTo].
    void eachEventBetween(float after, float upTo, const std::function<void(const FrameData&)>& report) const;

protected:
    void updateHandler() override;

private:
    Bone* movedBone() const { return ownerBone_ && bone_.pointsAt(ownerBone_) ? ownerBone_ : bone_.get(); }
    // The index of the last key frame at or before the frame (the first when
    // none is); with the frames in order, the one found last while the frame
    // stays between it and the next.
    size_t keyFrameAt(float frame);
    // The curve from the key frame to the next.
    const TweenCurve& curveOf(size_t key);
    // Shows the key frame's display and z order and the tween data's colour.
    void showKeyFrame(Bone* bone, const FrameData& keyFrame);

    // What each frame reads comes first, to share as few cache lines as can be.
    LivePtr<Bone> bone_; // the bone it moves
    Bone* ownerBone_ = nullptr;
    cocos2d::RefPtr<MovementBoneData> movementBoneData_;
    bool framesInOrder_ = false;
    bool curveKnown_ = false;
    float keySpanStart_ = 0.0f; // the frames for which lastKey_ holds: [start, end)
    float keySpanEnd_ = 0.0f;
    size_t lastKey_ = 0;
    size_t curveKey_ = 0;
    TweenCurve curve_;
    cocos2d::RefPtr<cocos2d::Ref> animation_; // an ArmatureAnimation
    BaseData blendStart_;
};

} // namespace cocostudio
