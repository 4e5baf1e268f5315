#pragma once

#include "actions/ActionInterval.h"

namespace cocos2d {

// Moves a progress timer's percentage to a value over the duration, from
// where it stands when started. On any other target it does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float to_ = 0.0f;
    float from_ = 0.0f;
};

// Moves a progress timer's percentage from one value to another; its
// reverse goes back.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float time) override;

private:
    float to_ = 0.0f;
    float from_ = 0.0f;
};

} // namespace cocos2d
