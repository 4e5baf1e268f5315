/*
 * Builds timed actions over a stretch of a skeletal animation and keeps their length in step with
 * their speed. The create functions share one helper, and their init calls all end in the
 * three-argument init, which stores the start and the unscaled length. From then on duration_ is
 * derived as originInterval_ / |speed_|, so the setters for speed and interval both recompute it.
 * Loading an animation from a file logs a line and fails.
 */
#include "3d/Animation3D.h"

#include "base/Log.h"

#include <cmath>

namespace cocos2d {

float Animate3D::transitionTime_ = 0.1f;

Animation3D* Animation3D::create(const std::string& file, const std::string& animationName) {
    auto* animation = new Animation3D();
    if (!animation->initWithFile(file, animationName)) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

bool Animation3D::initWithFile(const std::string& file, const std::string& animationName) {
    log("Animation3D: cannot read \"%s\": animation files are not supported", file.c_str());
    return false;
}

namespace {

template <class Init>
Animate3D* makeAnimate3D(Init&& init) {
    // A failed init is deleted directly, since the object joins the autorelease pool only once it
    // is ready.
    auto* animate = new Animate3D();
    if (!init(animate)) {
        delete animate;
        return nullptr;
    }
    animate->autorelease();
    return animate;
}

bool usableSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

} // namespace

Animate3D* Animate3D::create(Animation3D* animation) {
    return makeAnimate3D([&](Animate3D* made) { return made->init(animation); });
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration) {
    return makeAnimate3D([&](Animate3D* made) { return made->init(animation, fromTime, duration); });
}

Animate3D* Animate3D::createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate) {
    return makeAnimate3D([&](Animate3D* made) { return made->initWithFrames(animation, startFrame, endFrame, frameRate); });
}

void Animate3D::setTransitionTime(float seconds) {
    if (usableSeconds(seconds)) transitionTime_ = seconds;
}

bool Animate3D::init(Animation3D* animation) {
    return animation && init(animation, 0.0f, animation->getDuration());
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration) {
    if (!animation || !usableSeconds(fromTime) || !usableSeconds(duration)) return false;
    animation_ = animation;
    start_ = fromTime;
    originInterval_ = duration;
    return initWithDuration(duration);
}

bool Animate3D::initWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate) {
    // The negated comparison also refuses a NaN frame rate, which `frameRate <= 0` would let
    // through.
    if (!animation || startFrame < 0 || endFrame < startFrame || !(frameRate > 0.0f)) return false;
    // Frames 30 to 60 at 30 frames a second start at 1 s and last 1 s.
    return init(animation, startFrame / frameRate, (endFrame - startFrame) / frameRate);
}

void Animate3D::setSpeed(float speed) {
    // Zero is refused because it would divide the interval; the old speed then stays. An interval
    // of 2 s at speed -4 lasts 0.5 s.
    if (!std::isfinite(speed) || speed == 0.0f) return;
    speed_ = speed;
    duration_ = originInterval_ / std::fabs(speed);
}

void Animate3D::setWeight(float weight) {
    if (std::isfinite(weight) && weight >= 0.0f) weight_ = weight;
}

void Animate3D::setOriginInterval(float interval) {
    if (!usableSeconds(interval)) return;
    originInterval_ = interval;
    duration_ = interval / std::fabs(speed_);
}

Animate3D* Animate3D::clone() const {
    // The copy starts from the unscaled interval; setSpeed then derives its duration, so the speed
    // is not applied twice.
    Animate3D* copy = create(animation_.get(), start_, originInterval_);
    if (!copy) return nullptr;
    copy->setSpeed(speed_);
    copy->weight_ = weight_;
    copy->quality_ = quality_;
    return copy;
}

Animate3D* Animate3D::reverse() const {
    Animate3D* copy = clone();
    if (copy) copy->setSpeed(-speed_);
    return copy;
}

} // namespace cocos2d
