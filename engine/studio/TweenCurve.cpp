#include "studio/TweenCurve.h"

#include <algorithm>

namespace cocostudio {

namespace {

using cocos2d::EaseCurve;
using namespace cocos2d::tweenfunc;

// The In curve of each family of editor types, in the editor's order; each
// family runs In, Out, InOut in both enumerations.
constexpr EaseCurve tweenFamilyCurves[] = {
    EaseCurve::SineIn,        EaseCurve::QuadraticIn, EaseCurve::CubicIn,   EaseCurve::QuarticIn, EaseCurve::QuinticIn,
    EaseCurve::ExponentialIn, EaseCurve::CircleIn,    EaseCurve::ElasticIn, EaseCurve::BackIn,    EaseCurve::BounceIn,
};
constexpr int tweenFamilySize = 3;
constexpr float defaultElasticPeriod = 0.3f;

} // namespace

TweenCurve tweenCurveOf(TweenType type, const std::vector<float>& parameters) {
    TweenCurve result;
    if (type == CUSTOM_EASING) {
        if (parameters.size() < 4) return result;
        result.eased = true;
        std::copy(parameters.begin(), parameters.begin() + 4, result.bezier);
        return result;
    }
    if (type < Sine_EaseIn || type > Bounce_EaseInOut) return result;
    const int offset = type - Sine_EaseIn;
    result.eased = true;
    result.curve = static_cast<EaseCurve>(static_cast<int>(tweenFamilyCurves[offset / tweenFamilySize]) +
                                          offset % tweenFamilySize);
    const bool elastic = type >= Elastic_EaseIn && type <= Elastic_EaseInOut;
    result.parameter = elastic && !parameters.empty() ? parameters.front() : defaultElasticPeriod;
    return result;
}

} // namespace cocostudio
