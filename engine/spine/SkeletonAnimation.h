#pragma once

#include "spine/AnimationState.h"
#include "spine/SkeletonRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace spine {

// A skeleton that plays animations on tracks from its per-frame update,
// telling its listeners of starts, ends, completed loops and events.
class SkeletonAnimation : public SkeletonRenderer {
public:
    using StartListener = std::function<void(int trackIndex)>;
    using EndListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, spEvent* event)>;

    static SkeletonAnimation* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                             float scale = 1);

    SkeletonAnimation();
    SkeletonAnimation(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
    ~SkeletonAnimation() override;

    void initialize() override;
    // Null while no skeleton is loaded.
    spAnimationState* getState() const { return state_.get(); }

    // Null (with a log line) for an unknown animation or a bad track.
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    spTrackEntry* getCurrent(int trackIndex = 0) const;
    // Cross-fade time from one animation to another; unknown names are logged.
    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setStartListener(const StartListener& listener) { startListener_ = listener; }
    void setEndListener(const EndListener& listener) { endListener_ = listener; }
    void setCompleteListener(const CompleteListener& listener) { completeListener_ = listener; }
    void setEventListener(const EventListener& listener) { eventListener_ = listener; }

    // Advances the tracks by the elapsed time and poses the skeleton.
    void update(float deltaTime) override;

protected:
    void skeletonLoaded() override;

private:
    spAnimation* animationNamed(const std::string& name) const;

    std::shared_ptr<spAnimationState> state_;
    StartListener startListener_;
    EndListener endListener_;
    CompleteListener completeListener_;
    EventListener eventListener_;
};

} // namespace spine
