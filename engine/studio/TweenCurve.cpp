/*
 * Maps the editor's tween types to the engine's easing curves by arithmetic on the two
 * enumerations, with a table for the order of the families. This depends on both listing In, Out
 * and InOut next to each other in every family.
 */
#include "studio/TweenCurve.h"

#include <algorithm>

namespace cocostudio {

namespace {

using cocos2d::EaseCurve;
namespace editorTween = cocos2d::tweenfunc;

// The In curve of each family of editor types, in the editor's order; each
// family runs In, Out, InOut in both enumerations.
constexpr EaseCurve tweenFamilyCurves[] = {
    EaseCurve::SineIn,        EaseCurve::QuadraticIn, EaseCurve::CubicIn,   EaseCurve::QuarticIn, EaseCurve::QuinticIn,
    EaseCurve::ExponentialIn, EaseCurve::CircleIn,    EaseCurve::ElasticIn, EaseCurve::BackIn,    EaseCurve::BounceIn,
};
constexpr int tweenFamilySize = 3;
constexpr float defaultElasticPeriod = 0.3f;

} // namespace

TweenCurve tweenCurveOf(editorTween::TweenType type, const std::vector<float>& parameters) {
    TweenCurve result;
    if (type == editorTween::CUSTOM_EASING) {
        // The result is still linear here. Past this test its curve needs no setting, as Bezier is
        // the default.
        if (parameters.size() < 4) return result;
        result.eased = true;
        std::copy(parameters.begin(), parameters.begin() + 4, result.bezier);
        return result;
    }
    // Keeps the offset within 0..29, the range that the ten table entries cover.
    if (type < editorTween::Sine_EaseIn || type > editorTween::Bounce_EaseInOut) return result;
    const int offset = type - editorTween::Sine_EaseIn;
    result.eased = true;
    // Offset 7, for instance, gives family 7 / 3 = 2, CubicIn, and step 7 % 3 = 1, which makes it
    // CubicOut.
    result.curve = static_cast<EaseCurve>(static_cast<int>(tweenFamilyCurves[offset / tweenFamilySize]) +
                                          offset % tweenFamilySize);
    const bool elastic = type >= editorTween::Elastic_EaseIn && type <= editorTween::Elastic_EaseInOut;
    result.parameter = elastic && !parameters.empty() ? parameters.front() : defaultElasticPeriod;
    return result;
}

} // namespace cocostudio
