#pragma once

#include "base/Ref.h"

namespace cocostudio {

// The playing state that an armature's animation and each bone's tween
// share: where in its frames it is, how fast it runs, whether it runs.
// Frames are sixtieths of a second, scaled by the process scale.
class ProcessBase : public cocos2d::Ref {
public:
    static constexpr float frameInterval = 1.0f / 60.0f;

    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause() { isPause_ = true; }
    virtual void resume() { isPause_ = false; }
    virtual void stop();
    virtual void update(float dt);
    virtual void gotoFrame(int frameIndex);

    int getCurrentFrameIndex() const { return currentFrameIndex_; }
    float getCurrentPercent() const { return currentPercent_; }
    int getRawDuration() const { return rawDuration_; }
    float getProcessScale() const { return processScale_; }
    void setProcessScale(float scale) { processScale_ = scale; }
    bool isPause() const { return isPause_; }
    void setIsPause(bool pause) { isPause_ = pause; }
    bool isComplete() const { return isComplete_; }
    void setIsComplete(bool complete) { isComplete_ = complete; }
    bool isPlaying() const { return isPlaying_; }
    void setIsPlaying(bool playing) { isPlaying_ = playing; }

protected:
    // The whole frame a play-head position falls in, held within int's range
    // (a file's scale or a script's speed can send the play-head far).
    static int frameIndexOf(float frame);

    // Called by update once the frame has advanced.
    virtual void updateHandler() {}

    float processScale_ = 1.0f;
    bool isPause_ = true;
    bool isComplete_ = true;
    bool isPlaying_ = false;
    float currentPercent_ = 0.0f;
    int rawDuration_ = 0;
    bool loop_ = false;
    int durationTo_ = 0;
    int durationTween_ = 0;
    int tweenEasing_ = 0;
    float currentFrame_ = 0.0f;
    int currentFrameIndex_ = 0;
};

} // namespace cocostudio
