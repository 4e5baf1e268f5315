#pragma once

#include "actions/Action.h"

namespace cocos2d {

// An action that runs over its duration. Its starting step counts no time;
// every later step adds dt and calls update(elapsed / duration), clamped to
// [0, 1] with NaN taken as 0. A zero duration ends on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return elapsed_; }
    float getAmplitudeRate() const { return amplitudeRate_; }
    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // update(advance(dt))
    void step(float dt) override;

protected:
    // Counts the step's time and gives the share of the duration passed.
    float advance(float dt) {
        if (firstTick_) {
            firstTick_ = false;
            elapsed_ = 0.0f;
        } else if (dt == dt) {
            elapsed_ += dt;
        }
        const float time = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
        // NaN fails both comparisons and gives 0.
        return time >= 1.0f ? 1.0f : (time > 0.0f ? time : 0.0f);
    }

    float elapsed_ = 0.0f;
    float amplitudeRate_ = 1.0f;
    bool firstTick_ = true;
};

// Waits: update does nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// The tween hook: an object that takes a named value from an ActionTween.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// value = to - (to - from) * (1 - t), handed to the target's tween hook under
// the key; a target without the hook is left alone.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    bool initWithDuration(float duration, const std::string& key, float from, float to);

    ActionTween* clone() const override;
    ActionTween* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    std::string key_;
    float from_ = 0, to_ = 0, delta_ = 0;
};

} // namespace cocos2d
