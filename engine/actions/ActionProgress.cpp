/*
 * Blends a progress timer's percentage linearly between two values over the action's duration.
 * Each update hands its result to setPercentageOf, which drops it when the target is not a
 * ProgressTimer. ProgressTo takes its first value from the target in startWithTarget, so that must
 * run before update, while ProgressFromTo has both values from its init.
 */
#include "actions/ActionProgress.h"

#include "2d/ProgressTimer.h"
#include "actions/ActionCreation.h"

namespace cocos2d {

namespace {

// A null target fails the cast as well, so it is ignored too.
void setPercentageOf(Node* target, float percentage) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(percentage);
}

} // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAction<ProgressTo>([&](ProgressTo* made) { return made->initWithDuration(duration, percent); });
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    ActionInterval::initWithDuration(duration);
    to_ = percent;
    return true;
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

// The starting percentage is read only at start, so this repeats the move to to_.
ProgressTo* ProgressTo::reverse() const { return clone(); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read at each start, so a rerun sets off from the current percentage.
    from_ = timer ? timer->getPercentage() : 0.0f;
}

// percentage = from + (to - from) × t
void ProgressTo::update(float time) { setPercentageOf(getTarget(), from_ + (to_ - from_) * time); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAction<ProgressFromTo>(
        [&](ProgressFromTo* made) { return made->initWithDuration(duration, fromPercentage, toPercentage); });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    ActionInterval::initWithDuration(duration);
    from_ = fromPercentage;
    to_ = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

// From 20 to 80, time 0.25 gives 20 + 60 × 0.25 = 35.
void ProgressFromTo::update(float time) { setPercentageOf(getTarget(), from_ + (to_ - from_) * time); }

} // namespace cocos2d
