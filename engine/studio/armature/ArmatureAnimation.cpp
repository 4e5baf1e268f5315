/*
 * Moves a play-head through the movements of an armature's animation data and has each bone's
 * tween apply the pose. A movement may begin with a blend of some frames; after it the head runs
 * on, loops or completes, and completion starts the next name of a queue. Events are only queued
 * while the state changes and go to the callbacks as the last act of an update, so a callback
 * cannot disturb a half-done step.
 */
#include "studio/armature/ArmatureAnimation.h"

#include "2d/CreateInitialised.h"
#include "base/Log.h"
#include "studio/armature/Armature.h"
#include "studio/armature/Bone.h"
#include "studio/armature/Tween.h"

#include <cmath>

namespace cocostudio {

namespace {

// A frame's step can pass many loops; the events of one update stop here.
constexpr int maxLoopEventsPerUpdate = 8;

// Run once per play, so that collectFrameEvents can skip its walk over the bones in a movement
// without events.
bool namesAnyEvent(const MovementData& movement) {
    for (const auto& bone : movement.movBoneDataDic) {
        for (const FrameData* frame : bone.second->frameList) {
            if (!frame->strEvent.empty()) return true;
        }
    }
    return false;
}

} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    return cocos2d::createInitialised<ArmatureAnimation>(&ArmatureAnimation::init, armature);
}

bool ArmatureAnimation::init(Armature* armature) {
    armature_ = armature;
    return true;
}

ssize_t ArmatureAnimation::getMovementCount() const {
    return animationData_ ? animationData_->getMovementCount() : 0;
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    MovementData* movement = animationData_ ? animationData_->getMovement(movementName) : nullptr;
    // Leaves before anything is changed, so an unknown name does not stop the current movement.
    if (!movement || !armature_) {
        cocos2d::log("armature animation: no movement \"%s\"", movementName.c_str());
        return;
    }
    queue_.clear();
    movementData_ = movement;
    movementID_ = movementName;
    movementHasEvents_ = namesAnyEvent(*movement);
    // A negative argument takes the movement's own setting, which leaves 0 free to mean no blend
    // here and no loop below.
    const int blendFrames = durationTo < 0 ? movement->durationTo : durationTo;
    const bool looped = loop < 0 ? movement->loop : loop > 0;
    ProcessBase::play(blendFrames, movement->durationTween, looped ? 1 : 0, movement->tweenEasing);
    rawDuration_ = movement->duration;
    blending_ = blendFrames > 0;
    blendFrame_ = 0.0f;
    for (Bone* bone : armature_->getBones()) {
        MovementBoneData* data = movement->getMovementBoneData(bone->getName());
        Tween* tween = bone->getTween();
        tween->play(data, blendFrames, movement->durationTween, looped ? 1 : 0, movement->tweenEasing);
        tween->setProcessScale(movement->scale);
        // A bone the movement does not mention would otherwise keep the tween data of the one
        // before.
        if (!data) bone->getTweenData().copy(BaseData());
    }
    // Only queued here; the next dispatch sends it, so play itself calls no movement callback.
    events_.push_back(PendingEvent{true, START, movementID_, nullptr, 0, 0});
    // Without a blend the first pose shows at once. The range starts at -1 so that an event on
    // frame 0 falls inside it.
    if (!blending_) {
        applyPose(0.0f);
        collectFrameEvents(-1.0f, 0.0f);
    }
    armature_->updateBoneTransforms();
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    // Negative values are ruled out before the cast, which would turn -1 into a huge index.
    if (!animationData_ || index < 0 || static_cast<size_t>(index) >= animationData_->movementNames.size()) {
        cocos2d::log("armature animation: no movement at index %d", index);
        return;
    }
    queue_.clear();
    play(animationData_->movementNames[static_cast<size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::playWithIndexes(const std::vector<int>& indexes, int durationTo, bool loop) {
    std::vector<std::string> names;
    const size_t count = animationData_ ? animationData_->movementNames.size() : 0;
    for (int index : indexes) {
        // An index out of range is dropped without a log: with three movements, 0, 7, 2 queues the
        // first and the third.
        if (index >= 0 && static_cast<size_t>(index) < count) {
            names.push_back(animationData_->movementNames[static_cast<size_t>(index)]);
        }
    }
    playWithNames(names, durationTo, loop);
}

void ArmatureAnimation::playWithNames(const std::vector<std::string>& names, int durationTo, bool loop) {
    queue_ = names;
    queueNext_ = 0;
    queueLoop_ = loop;
    queueDurationTo_ = durationTo;
    playNextInQueue();
}

void ArmatureAnimation::playNextInQueue() {
    if (queue_.empty()) return;
    if (queueNext_ >= queue_.size()) {
        if (!queueLoop_) return;
        queueNext_ = 0;
    }
    // play clears queue_ and takes the name by reference, so the names must live in a copy, which
    // is put back afterwards.
    const std::vector<std::string> keep = queue_;
    const size_t next = queueNext_;
    // Played without looping, since only a completed movement moves the queue on. A looping queue
    // of two plays 0 and 1, then finds 2 past the end and returns to 0.
    play(keep[next], queueDurationTo_, 0);
    queue_ = keep;
    queueNext_ = next + 1;
}

void ArmatureAnimation::gotoAndPlay(int frameIndex) {
    if (!movementData_ || !armature_) return;
    // A jump ends a blend still under way. Clearing isComplete_ further down lets a finished
    // movement run again, since update leaves early while it is set. Events on the frames jumped
    // over are not collected.
    blending_ = false;
    gotoFrame(frameIndex < rawDuration_ ? frameIndex : rawDuration_);
    isPause_ = false;
    isComplete_ = false;
    isPlaying_ = true;
    applyPose(currentFrame_);
    armature_->updateBoneTransforms();
}

void ArmatureAnimation::gotoAndPause(int frameIndex) {
    // Pausing has to come second, because gotoAndPlay clears the pause flag.
    gotoAndPlay(frameIndex);
    pause();
}

void ArmatureAnimation::pause() {
    ProcessBase::pause();
}

void ArmatureAnimation::resume() {
    ProcessBase::resume();
}

void ArmatureAnimation::stop() {
    ProcessBase::stop();
    queue_.clear();
}

void ArmatureAnimation::update(float dt) {
    // Even when nothing advances, queued events still go out, such as the START of a recent play.
    // A dt that is not finite is kept away from the play-head, which would not recover from NaN.
    if (!armature_ || !movementData_ || isComplete_ || isPause_ || !std::isfinite(dt)) return dispatchEvents();
    const float step = speedScale_ * processScale_ * movementData_->scale * dt / frameInterval;
    if (!std::isfinite(step)) return dispatchEvents();
    if (blending_) {
        blendFrame_ += step;
        if (blendFrame_ < durationTo_) {
            const float progress = blendFrame_ / static_cast<float>(durationTo_);
            for (Bone* bone : armature_->getBones()) bone->getTween()->applyBlend(progress);
            return dispatchEvents();
        }
        blending_ = false;
        // What the blend did not use carries on into the movement: a blend of 5 frames, at 4 with
        // a step of 3, reaches 7, so the play-head starts at 2.
        currentFrame_ = blendFrame_ - static_cast<float>(durationTo_);
        collectFrameEvents(-1.0f, currentFrame_);
    } else {
        const float previous = currentFrame_;
        currentFrame_ += step;
        // Cut at the movement's end; finishPass collects the events of the passes after it.
        collectFrameEvents(previous, std::min(currentFrame_, static_cast<float>(rawDuration_)));
    }
    finishPass();
    // finishPass may have started the next queued movement with a blend, which sets the poses
    // itself from the next update on.
    if (movementData_ && !blending_) applyPose(currentFrame_);
    currentFrameIndex_ = frameIndexOf(currentFrame_);
    currentPercent_ = rawDuration_ > 0 ? currentFrame_ / static_cast<float>(rawDuration_) : 1.0f;
    dispatchEvents();
}

// The end of the movement: once more from the start, or complete (and the
// next of a queue).
void ArmatureAnimation::finishPass() {
    const float length = static_cast<float>(rawDuration_);
    int loops = 0;
    while (currentFrame_ >= length && isPlaying_) {
        // A movement of no length completes even when looped, as subtracting 0 would never end the
        // loop.
        if (!loop_ || length <= 0.0f) {
            currentFrame_ = length;
            isComplete_ = true;
            isPlaying_ = false;
            // Queued before playNextInQueue, so that COMPLETE reaches the callback ahead of the
            // next START.
            events_.push_back(PendingEvent{true, COMPLETE, movementID_, nullptr, 0, 0});
            applyPose(currentFrame_);
            playNextInQueue();
            return;
        }
        // With a length of 10 and the head at 95, eight passes report and bring it to 15; the
        // ninth wraps it to 5 in silence.
        if (loops++ == maxLoopEventsPerUpdate) {
            // Passes beyond these report nothing; a play-head far ahead wraps at once.
            currentFrame_ = std::fmod(currentFrame_, length);
            break;
        }
        currentFrame_ -= length;
        events_.push_back(PendingEvent{true, LOOP_COMPLETE, movementID_, nullptr, 0, 0});
        collectFrameEvents(-1.0f, currentFrame_);
    }
}

void ArmatureAnimation::applyPose(float frame) {
    for (Bone* bone : armature_.get()->getBones()) bone->getTween()->applyFrame(frame);
}

void ArmatureAnimation::collectFrameEvents(float after, float upTo) {
    if (!movementHasEvents_) return;
    const int current = frameIndexOf(upTo);
    for (Bone* bone : armature_->getBones()) {
        bone->getTween()->eachEventBetween(after, upTo, [&](const FrameData& frame) {
            // START is only a filler here: with the first field false, the dispatch does not read
            // the type.
            events_.push_back(PendingEvent{false, START, frame.strEvent, bone, frame.frameID, current});
        });
    }
}

void ArmatureAnimation::dispatchEvents() {
    if (events_.empty()) return;
    std::deque<PendingEvent> ready;
    // Taken out first, so that events a callback causes, for instance by calling play, wait for a
    // later dispatch instead of growing the list being walked.
    ready.swap(events_);
    // The callbacks may drop the armature, or give it another animation and
    // so drop this one: what the loop reads is held or copied first.
    const cocos2d::RefPtr<Armature> armature(armature_);
    const FrameEventCallback onFrame = frameEventCallback_;
    const MovementEventCallback onMovement = movementEventCallback_;
    for (const PendingEvent& event : ready) {
        if (event.movement && onMovement) {
            onMovement(armature.get(), event.type, event.name);
        } else if (!event.movement && onFrame) {
            onFrame(event.bone.get(), event.name, event.originFrame, event.currentFrame);
        }
    }
}

} // namespace cocostudio
