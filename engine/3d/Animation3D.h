#pragma once

#include "actions/ActionInterval.h"
#include "base/Map.h"
#include "base/RefPtr.h"

#include <string>

namespace cocos2d {

// Skeletal animation data: a duration and the curves of its bones by name.
// The engine reads no animation files (their formats are not supported), so
// an animation made in code has no curves and lasts 0 seconds.
class Animation3D : public Ref {
public:
    // The key frames of one bone.
    class Curve : public Ref {};

    // Always null for a file, with a log line.
    static Animation3D* create(const std::string& file, const std::string& animationName = "");
    bool initWithFile(const std::string& file, const std::string& animationName);
    Curve* getBoneCurveByName(const std::string& name) const { return curves_.at(name); }
    float getDuration() const { return duration_; }

private:
    Map<std::string, Curve*> curves_;
    float duration_ = 0.0f;
};

// The quality of the key-frame interpolation.
enum class Animate3DQuality { QUALITY_NONE = 0, QUALITY_LOW, QUALITY_HIGH };

// The action that plays an animation on a model: it lasts the animation's
// duration (or the frames given at a frame rate), at a speed and a weight.
// Without curves it moves nothing.
class Animate3D : public ActionInterval {
public:
    static Animate3D* create(Animation3D* animation);
    static Animate3D* create(Animation3D* animation, float fromTime, float duration);
    static Animate3D* createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate = 30.0f);
    static float getTransitionTime() { return transitionTime_; }
    static void setTransitionTime(float seconds);

    bool init(Animation3D* animation);
    bool init(Animation3D* animation, float fromTime, float duration);
    bool initWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate);

    float getSpeed() const { return speed_; }
    // A negative speed plays backwards at its size.
    void setSpeed(float speed);
    float getWeight() const { return weight_; }
    void setWeight(float weight);
    Animate3DQuality getQuality() const { return quality_; }
    void setQuality(Animate3DQuality quality) { quality_ = quality; }
    float getOriginInterval() const { return originInterval_; }
    void setOriginInterval(float interval);
    // Takes the action out of the running animations of its target.
    void removeFromMap() {}

    Animate3D* clone() const override;
    Animate3D* reverse() const override;

private:
    RefPtr<Animation3D> animation_;
    float start_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    float originInterval_ = 0.0f;
    Animate3DQuality quality_ = Animate3DQuality::QUALITY_LOW;

    static float transitionTime_;
};

} // namespace cocos2d
