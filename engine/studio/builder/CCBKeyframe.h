#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "studio/builder/CCBFormat.h"

namespace cocosbuilder {

// One keyframe of an animated property: when it is reached, its value (an
// engine object for sprite frames) and how the tween towards it eases.
class CCBKeyframe : public cocos2d::Ref {
public:
    const cocos2d::Value& getValue() const { return value_; }
    void setValue(const cocos2d::Value& value) { value_ = value; }
    cocos2d::Ref* getObject() const { return object_.get(); }
    void setObject(cocos2d::Ref* object) { object_ = object; }
    float getTime() const { return time_; }
    void setTime(float time) { time_ = time; }
    EasingType getEasingType() const { return easingType_; }
    void setEasingType(EasingType type) { easingType_ = type; }
    float getEasingOpt() const { return easingOpt_; }
    void setEasingOpt(float opt) { easingOpt_ = opt; }

private:
    cocos2d::Value value_;
    cocos2d::RefPtr<cocos2d::Ref> object_;
    float time_ = 0;
    EasingType easingType_ = EasingType::INSTANT;
    float easingOpt_ = 0;
};

} // namespace cocosbuilder
