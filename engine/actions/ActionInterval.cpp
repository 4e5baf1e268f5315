/*
 * Gives actions a length in time: a step turns the time passed into a progress value and hands it
 * to update. Starting resets the clock, so an action can be run again. On top of this stand a
 * plain delay and a tween that reports a named number to its target.
 */
#include "actions/ActionInterval.h"

#include "actions/ActionCreation.h"

namespace cocos2d {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0.0f;
    firstTick_ = true;
    return true;
}

// A duration of 0 counts as done from the start.
bool ActionInterval::isDone() const { return elapsed_ >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    firstTick_ = true;
}

// t = clamp(elapsed / duration, 0, 1), NaN as 0; a zero duration gives 1
void ActionInterval::step(float dt) { update(advance(dt)); }

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) {
    return createAction<DelayTime>([&](DelayTime* made) { return made->initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return create(duration_); }

// ---- ActionTween ----

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return createAction<ActionTween>([&](ActionTween* made) { return made->initWithDuration(duration, key, from, to); });
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
    ActionInterval::initWithDuration(duration);
    key_ = key;
    from_ = from;
    to_ = to;
    return true;
}

ActionTween* ActionTween::clone() const { return create(duration_, key_, from_, to_); }

ActionTween* ActionTween::reverse() const { return create(duration_, key_, to_, from_); }

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Worked out at each start, so update needs only the end value and this difference.
    delta_ = to_ - from_;
}

void ActionTween::update(float time) {
    // The target must be a node that also implements ActionTweenDelegate; another target gets no
    // calls.
    if (auto* hook = dynamic_cast<ActionTweenDelegate*>(getTarget())) {
        // Counting back from the end makes time 1 give exactly to_. From 10 to 20 at time 0.25 it
        // is 20 - 10 * 0.75 = 12.5.
        hook->updateTweenAction(to_ - delta_ * (1 - time), key_);
    }
}

} // namespace cocos2d
