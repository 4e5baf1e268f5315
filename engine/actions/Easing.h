#pragma once

namespace cocos2d {

// The easing curves, each f(0) = 0 and f(1) = 1 (the Bezier curve runs
// between its first and last value).
enum class EaseCurve {
    RateIn, RateOut, RateInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    SineIn, SineOut, SineInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
    BackIn, BackOut, BackInOut,
    QuadraticIn, QuadraticOut, QuadraticInOut,
    QuarticIn, QuarticOut, QuarticInOut,
    QuinticIn, QuinticOut, QuinticInOut,
    CircleIn, CircleOut, CircleInOut,
    CubicIn, CubicOut, CubicInOut,
    Bezier,
};

// The curve's value at t; `parameter` is the rate or the period, `bezier`
// the four values of the Bezier curve.
float easeAt(EaseCurve curve, float t, float parameter, const float* bezier);

// The curve with In and Out swapped.
EaseCurve reversedCurve(EaseCurve curve);

} // namespace cocos2d
