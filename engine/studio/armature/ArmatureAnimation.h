#pragma once

#include "base/RefPtr.h"
#include "studio/StudioEnumerations.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/LivePtr.h"
#include "studio/armature/ProcessBase.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace cocostudio {

class Armature;
class Bone;

// Plays an armature's movements: one at a time, blending into each from the
// current pose, looped or once, with queues of movements to play in turn.
// Movement events (start, complete, loop complete) and frame events (key
// frames that carry an event name) are reported after the frame's poses are
// set, in the order they happened.
class ArmatureAnimation : public ProcessBase {
public:
    using FrameEventCallback = std::function<void(Bone*, const std::string&, int, int)>;
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    static ArmatureAnimation* create(Armature* armature);
    // The armature it plays (once the armature is gone nothing plays).
    bool init(Armature* armature);

    // -1 for `durationTo` or `loop` takes the movement's own value; a loop
    // above 0 repeats. An unknown name changes nothing (logged).
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Plays the movements in turn (again from the first when `loop`).
    void playWithIndexes(const std::vector<int>& indexes, int durationTo = -1, bool loop = true);
    void playWithNames(const std::vector<std::string>& names, int durationTo = -1, bool loop = true);
    void gotoAndPlay(int frameIndex);
    void gotoAndPause(int frameIndex);
    void pause() override;
    void resume() override;
    void stop() override;
    void update(float dt) override;

    void setSpeedScale(float scale) { speedScale_ = scale; }
    float getSpeedScale() const { return speedScale_; }
    void setAnimationData(AnimationData* data) { animationData_ = data; }
    AnimationData* getAnimationData() const { return animationData_.get(); }
    MovementData* getMovementData() const { return movementData_.get(); }
    std::string getCurrentMovementID() const { return movementID_; }
    ssize_t getMovementCount() const;

    void setFrameEventCallFunc(FrameEventCallback callback) { frameEventCallback_ = std::move(callback); }
    void setMovementEventCallFunc(MovementEventCallback callback) { movementEventCallback_ = std::move(callback); }
    void setUserObject(cocos2d::Ref* object) { userObject_ = object; }
    cocos2d::Ref* getUserObject() const { return userObject_.get(); }

private:
    struct PendingEvent {
        bool movement;
        MovementEventType type;
        std::string name;
        cocos2d::RefPtr<Bone> bone;
        int originFrame;
        int currentFrame;
    };

    void applyPose(float frame);
    void collectFrameEvents(float after, float upTo);
    void finishPass();
    void playNextInQueue();
    void dispatchEvents();

    LivePtr<Armature> armature_; // the owner
    cocos2d::RefPtr<AnimationData> animationData_;
    cocos2d::RefPtr<MovementData> movementData_;
    std::string movementID_;
    float speedScale_ = 1.0f;
    bool blending_ = false;
    bool movementHasEvents_ = false; // whether any key frame of the movement names an event
    float blendFrame_ = 0.0f;
    std::vector<std::string> queue_;
    size_t queueNext_ = 0;
    bool queueLoop_ = false;
    int queueDurationTo_ = -1;
    std::deque<PendingEvent> events_;
    FrameEventCallback frameEventCallback_;
    MovementEventCallback movementEventCallback_;
    cocos2d::RefPtr<cocos2d::Ref> userObject_;
};

} // namespace cocostudio
