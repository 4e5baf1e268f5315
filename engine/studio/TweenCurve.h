#pragma once

#include "actions/Easing.h"
#include "studio/StudioEnumerations.h"

#include <vector>

namespace cocostudio {

// The engine easing curve that an editor tween type stands for.
struct TweenCurve {
    bool eased = false; // false: linear
    cocos2d::EaseCurve curve = cocos2d::EaseCurve::Bezier;
    float parameter = 0.0f;
    float bezier[4] = {0, 0, 0, 0};

    float at(float t) const { return eased ? cocos2d::easeAt(curve, t, parameter, bezier) : t; }
};

// The curve of a tween type. A custom easing takes its first four parameters
// as the values of a Bezier curve; unknown types, and a custom easing without
// four parameters, are linear. Elastic curves take their period from the
// first parameter (0.3 without one).
TweenCurve tweenCurveOf(cocos2d::tweenfunc::TweenType type, const std::vector<float>& parameters);

// The progress of a tween of the type at t (0..1).
inline float tweenAt(cocos2d::tweenfunc::TweenType type, float t, const std::vector<float>& parameters) {
    return tweenCurveOf(type, parameters).at(t);
}

} // namespace cocostudio
