#pragma once

#include "actions/ActionInterval.h"

#include <vector>

namespace cocos2d {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite, each for its delay units. The
// duration is delay per unit × total units × loops; frame i starts at the
// share (units before i) / total units of each loop. At the end the sprite
// shows the last frame, or gets its original frame back when the animation
// asks for it. A target that is no sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_; }
    void setAnimation(Animation* animation);

    Animate* clone() const override;
    // The frames in the opposite order, with the same delays and loops.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // loop = floor(t × loops); frames whose start ≤ fraction of this loop shown
    void update(float time) override;

private:
    void showFramesUpTo(float loopTime);

    Animation* animation_ = nullptr;
    std::vector<float> splitTimes_;
    SpriteFrame* originalFrame_ = nullptr;
    size_t nextFrame_ = 0;
    float executedLoops_ = 0.0f;
};

} // namespace cocos2d
