/*
 * Maps linear progress t, meant to run from 0 to 1, to eased progress. easeAt picks the formula
 * for an EaseCurve, and inOut joins an in half and an out half for most of the in-out curves.
 * reversedCurve finds the opposite curve from the order of the enumerators alone. Nothing here
 * keeps state, so equal arguments give equal results.
 */
#include "actions/Easing.h"

#include "math/Angles.h"

#include <cmath>

namespace cocos2d {

namespace {

// Sets how far the Back curves leave the range: backIn dips to about -0.1 near t = 0.42, and
// backOut rises to about 1.1 at the mirrored place.
constexpr float backOvershoot = 1.70158f;

float bounceOut(float t) {
    // 7.5625 is 2.75 squared, so this first parabola reaches exactly 1 at t = 1/2.75. Each later
    // branch centres t on its own bounce and adds a constant that makes it meet its neighbour at
    // 1: at the start of the second, 0.25 + 0.75. Changing one number alone breaks the joins.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float elasticIn(float t, float period) {
    // The ends are returned exactly, because the formula can leave a remainder of up to 2^-10 at t
    // = 0.
    if (t == 0 || t == 1) return t;
    // The quarter period shifts the sine so that at t = 1 it is sin(-π/2) = -1, and the negated
    // product gives 1.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    // Mirrors elasticIn: near t = 0 the sine is -1 and the sum 0, and the swing then dies away
    // around 1.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// An in-out curve made of the in curve over the first half and the out
// curve over the second.
template <class In, class Out>
float inOut(float t, In in, Out out) {
    // t = 0.25 gives half of in(0.5), and t = 0.75 gives 0.5 + half of out(0.5). At 0.5 the out
    // branch runs with 0, so the halves meet at 0.5 if in(1) = 1 and out(0) = 0.
    return t < 0.5f ? 0.5f * in(2 * t) : 0.5f * out(2 * t - 1) + 0.5f;
}

float power(float t, float exponent) { return std::pow(t, exponent); }
float powerOut(float t, float exponent) { return 1 - std::pow(1 - t, exponent); }

// The power alone would give 2^-10, about 0.001, at t = 0, so the end is set by hand;
// exponentialOut does the same at t = 1.
float exponentialIn(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float exponentialOut(float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float backIn(float t) { return t * t * ((backOvershoot + 1) * t - backOvershoot); }
float backOut(float t) {
    t -= 1;
    return t * t * ((backOvershoot + 1) * t + backOvershoot) + 1;
}
float backInOutPart(float t, bool out) {
    // inOut halves each part and with it the overshoot. The larger s, about 2.595, dips to about
    // -0.2, so the finished curve still leaves the range by about 0.1.
    const float s = backOvershoot * 1.525f;
    if (!out) return t * t * ((s + 1) * t - s);
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float circleIn(float t) { return 1 - std::sqrt(1 - t * t); }
float circleOut(float t) {
    t -= 1;
    return std::sqrt(1 - t * t);
}
float bezierAt(float t, const float* p) {
    const float u = 1 - t;
    // The four weights add up to 1; the result is p[0] at t = 0 and p[3] at t = 1.
    return u * u * u * p[0] + 3 * t * u * u * p[1] + 3 * t * t * u * p[2] + t * t * t * p[3];
}

} // namespace

// Only the Rate and Elastic curves read parameter, and bezier is read only for the Bezier curve,
// where it must point to four floats.
float easeAt(EaseCurve curve, float t, float parameter, const float* bezier) {
    auto powerIn = [parameter](float x) { return power(x, parameter); };
    // inOut calls its curves with one argument, so this binds the exponent first and returns a
    // function of x.
    auto powerOutOf = [](float exponent) { return [exponent](float x) { return powerOut(x, exponent); }; };
    auto elasticInOf = [parameter](float x) { return elasticIn(x, parameter); };
    auto elasticOutOf = [parameter](float x) { return elasticOut(x, parameter); };
    switch (curve) {
    case EaseCurve::RateIn: return power(t, parameter);                                         // t^rate
    // This is the inverse of RateIn: with rate 2, 0.25 becomes 0.5. The second half of RateInOut
    // uses 1 - (1-x)^rate instead, so t = 0.75 gives 0.5 × 0.75 + 0.5 = 0.875.
    case EaseCurve::RateOut: return power(t, 1 / parameter);                                    // t^(1/rate)
    case EaseCurve::RateInOut: return inOut(t, powerIn, powerOutOf(parameter));                 // halves of t^rate
    case EaseCurve::ExponentialIn: return exponentialIn(t);                                     // 2^(10(t-1))
    case EaseCurve::ExponentialOut: return exponentialOut(t);                                   // 1 - 2^(-10t)
    case EaseCurve::ExponentialInOut: return inOut(t, exponentialIn, exponentialOut);
    case EaseCurve::SineIn: return sineIn(t);                                                   // 1 - cos(t·π/2)
    case EaseCurve::SineOut: return sineOut(t);                                                 // sin(t·π/2)
    case EaseCurve::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);                           // (1 - cos(πt)) / 2
    case EaseCurve::ElasticIn: return elasticIn(t, parameter);      // -2^(10(t-1))·sin((t-1-p/4)·2π/p)
    case EaseCurve::ElasticOut: return elasticOut(t, parameter);    // 2^(-10t)·sin((t-p/4)·2π/p) + 1
    case EaseCurve::ElasticInOut: return inOut(t, elasticInOf, elasticOutOf);
    case EaseCurve::BounceIn: return bounceIn(t);                   // 1 - bounceOut(1 - t)
    case EaseCurve::BounceOut: return bounceOut(t);                 // four parabolas of 7.5625·t²
    case EaseCurve::BounceInOut: return inOut(t, bounceIn, bounceOut);
    case EaseCurve::BackIn: return backIn(t);                       // t²((s+1)t - s), s = 1.70158
    case EaseCurve::BackOut: return backOut(t);                     // (t-1)²((s+1)(t-1) + s) + 1
    case EaseCurve::BackInOut:                                      // halves with s × 1.525
        return inOut(t, [](float x) { return backInOutPart(x, false); },
                     [](float x) { return backInOutPart(x, true); });
    case EaseCurve::QuadraticIn: return power(t, 2);                                            // t²
    case EaseCurve::QuadraticOut: return powerOut(t, 2);                                        // 1 - (1-t)²
    case EaseCurve::QuadraticInOut: return inOut(t, [](float x) { return x * x; }, powerOutOf(2));
    case EaseCurve::QuarticIn: return power(t, 4);                                              // t⁴
    case EaseCurve::QuarticOut: return powerOut(t, 4);                                          // 1 - (1-t)⁴
    case EaseCurve::QuarticInOut: return inOut(t, [](float x) { return power(x, 4); }, powerOutOf(4));
    case EaseCurve::QuinticIn: return power(t, 5);                                              // t⁵
    case EaseCurve::QuinticOut: return powerOut(t, 5);                                          // 1 - (1-t)⁵
    case EaseCurve::QuinticInOut: return inOut(t, [](float x) { return power(x, 5); }, powerOutOf(5));
    case EaseCurve::CircleIn: return circleIn(t);                                               // 1 - √(1-t²)
    case EaseCurve::CircleOut: return circleOut(t);                                             // √(1-(t-1)²)
    case EaseCurve::CircleInOut: return inOut(t, circleIn, circleOut);
    case EaseCurve::CubicIn: return power(t, 3);                                                // t³
    case EaseCurve::CubicOut: return powerOut(t, 3);                                            // 1 - (1-t)³
    case EaseCurve::CubicInOut: return inOut(t, [](float x) { return power(x, 3); }, powerOutOf(3));
    case EaseCurve::Bezier: return bezierAt(t, bezier);  // (1-t)³p0 + 3t(1-t)²p1 + 3t²(1-t)p2 + t³p3
    }
    // Reached only for a value that is no enumerator; progress then stays linear.
    return t;
}

EaseCurve reversedCurve(EaseCurve curve) {
    // Bezier stands alone at index 33, which is divisible by 3, so without this check it would be
    // taken for an In curve and moved past the end of the enum.
    if (curve == EaseCurve::Bezier) return curve;
    const int index = static_cast<int>(curve);
    // The other curves stand in threes as In, Out, InOut: SineOut is 7, remainder 1, and becomes
    // 6, SineIn. New curves must be added as whole groups in that order, before Bezier.
    switch (index % 3) {
    case 0: return static_cast<EaseCurve>(index + 1);
    case 1: return static_cast<EaseCurve>(index - 1);
    default: return curve;
    }
}

} // namespace cocos2d
