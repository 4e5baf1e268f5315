// Every easing curve against its closed form, read through an eased MoveBy
// of 1000 points.
#include "ActionsFixture.h"

#include <cmath>
#include <functional>

using namespace cocos2d;

namespace {

constexpr double pi = 3.14159265358979323846;

// One easing and the formula it must follow. wrap puts the easing around an inner action, and
// closedForm maps a time from 0 to 1 to the expected share of the move. The name is used unchanged
// as the test's name, so it must be unique and hold only letters, digits and underscores.
struct Curve {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    std::function<double(double)> closedForm;
};

// Four parabolas of the same steepness, joined where they reach 1; 7.5625 is 2.75 squared, so the
// first one gets there at t = 1 / 2.75. The added constants are the low points of the later
// bounces. For t = 0.5 the second branch applies and gives 0.015625 + 0.75 = 0.765625.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// A sine of period p that dies away around 1. The ends are returned as they are because the
// formula misses 1 slightly: with p = 0.5 it gives 1 - 2^-10 at t = 1, about 0.99902, which is far
// outside the test's tolerance.
double elasticOut(double t, double p) {
    return t == 0 || t == 1 ? t : std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1;
}
double elasticIn(double t, double p) { return t == 0 || t == 1 ? t : 1 - elasticOut(1 - t, p); }
// Joins an In curve, squeezed into the first half, to an Out curve in the second. With cubes, t =
// 0.25 gives 0.125 / 2 = 0.0625 and t = 0.75 gives 0.875 / 2 + 0.5 = 0.9375. Exactly 0.5 goes to
// out(0).
double halves(double t, const std::function<double(double)>& in, const std::function<double(double)>& out) {
    return t < 0.5 ? in(2 * t) / 2 : out(2 * t - 1) / 2 + 0.5;
}
const double s = 1.70158;
// k sets how far the curve swings below 0 before it rises; k = 0 would leave t cubed. With the
// default, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
double backIn(double t, double k = s) { return t * t * ((k + 1) * t - k); }
// The In curve turned around, so it passes 1 before settling: about 1.088 at t = 0.5.
double backOut(double t, double k = s) { return 1 - backIn(1 - t, k); }

// Serves the easings that are created from the inner action alone. Those that need a further
// argument have a lambda of their own in the table.
template <class T>
std::function<ActionInterval*(ActionInterval*)> plain() {
    return [](ActionInterval* inner) { return T::create(inner); };
}

const Curve curves[] = {
    {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 3); }, [](double t) { return std::pow(t, 3); }},
    {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); }, [](double t) { return std::pow(t, 1 / 3.0); }},
    {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); },
     [](double t) { return halves(t, [](double x) { return std::pow(x, 3); }, [](double x) { return 1 - std::pow(1 - x, 3); }); }},
    {"EaseExponentialIn", plain<EaseExponentialIn>(), [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {"EaseExponentialOut", plain<EaseExponentialOut>(), [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {"EaseExponentialInOut", plain<EaseExponentialInOut>(),
     [](double t) { return t == 0 ? 0 : t == 1 ? 1 : t < 0.5 ? std::pow(2, 10 * (2 * t - 1)) / 2 : (2 - std::pow(2, -10 * (2 * t - 1))) / 2; }},
    {"EaseSineIn", plain<EaseSineIn>(), [](double t) { return 1 - std::cos(t * pi / 2); }},
    {"EaseSineOut", plain<EaseSineOut>(), [](double t) { return std::sin(t * pi / 2); }},
    {"EaseSineInOut", plain<EaseSineInOut>(), [](double t) { return (1 - std::cos(pi * t)) / 2; }},
    {"EaseElasticIn", plain<EaseElasticIn>(), [](double t) { return elasticIn(t, 0.3); }},
    {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
     [](double t) { return elasticOut(t, 0.5); }},
    {"EaseElasticInOut", plain<EaseElasticInOut>(),
     [](double t) { return halves(t, [](double x) { return elasticIn(x, 0.3); }, [](double x) { return elasticOut(x, 0.3); }); }},
    {"EaseBounceIn", plain<EaseBounceIn>(), [](double t) { return 1 - bounceOut(1 - t); }},
    {"EaseBounceOut", plain<EaseBounceOut>(), bounceOut},
    {"EaseBounceInOut", plain<EaseBounceInOut>(),
     [](double t) { return halves(t, [](double x) { return 1 - bounceOut(1 - x); }, bounceOut); }},
    {"EaseBackIn", plain<EaseBackIn>(), [](double t) { return backIn(t); }},
    {"EaseBackOut", plain<EaseBackOut>(), [](double t) { return backOut(t); }},
    {"EaseBackInOut", plain<EaseBackInOut>(),
     [](double t) { return halves(t, [](double x) { return backIn(x, s * 1.525); }, [](double x) { return backOut(x, s * 1.525); }); }},
    {"EaseQuadraticActionIn", plain<EaseQuadraticActionIn>(), [](double t) { return t * t; }},
    {"EaseQuadraticActionOut", plain<EaseQuadraticActionOut>(), [](double t) { return -t * (t - 2); }},
    {"EaseQuadraticActionInOut", plain<EaseQuadraticActionInOut>(),
     [](double t) { return t < 0.5 ? 2 * t * t : -0.5 * ((2 * t - 1) * (2 * t - 3) - 1); }},
    {"EaseQuarticActionIn", plain<EaseQuarticActionIn>(), [](double t) { return std::pow(t, 4); }},
    {"EaseQuarticActionOut", plain<EaseQuarticActionOut>(), [](double t) { return 1 - std::pow(t - 1, 4); }},
    {"EaseQuarticActionInOut", plain<EaseQuarticActionInOut>(),
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(1 - t, 4); }},
    {"EaseQuinticActionIn", plain<EaseQuinticActionIn>(), [](double t) { return std::pow(t, 5); }},
    {"EaseQuinticActionOut", plain<EaseQuinticActionOut>(), [](double t) { return std::pow(t - 1, 5) + 1; }},
    {"EaseQuinticActionInOut", plain<EaseQuinticActionInOut>(),
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - 16 * std::pow(1 - t, 5); }},
    {"EaseCircleActionIn", plain<EaseCircleActionIn>(), [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {"EaseCircleActionOut", plain<EaseCircleActionOut>(), [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"EaseCircleActionInOut", plain<EaseCircleActionInOut>(),
     [](double t) { return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2; }},
    {"EaseCubicActionIn", plain<EaseCubicActionIn>(), [](double t) { return t * t * t; }},
    {"EaseCubicActionOut", plain<EaseCubicActionOut>(), [](double t) { return std::pow(t - 1, 3) + 1; }},
    {"EaseCubicActionInOut", plain<EaseCubicActionInOut>(),
     [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3); }},
    {"EaseBezierAction", [](ActionInterval* a) {
         auto* eased = EaseBezierAction::create(a);
         // These are the four control values of a cubic Bezier. The first is 0, so its term is
         // absent from the closed form; at t = 0.5 the rest give 0.075 + 0.3375 + 0.125 = 0.5375.
         eased->setBezierParamer(0, 0.2f, 0.9f, 1);
         return eased;
     }, [](double t) { return 3 * t * (1 - t) * (1 - t) * 0.2 + 3 * t * t * (1 - t) * 0.9 + t * t * t; }},
};

class Easing : public ActionsFixture, public ::testing::WithParamInterface<Curve> {};

TEST_P(Easing, CurveMatchesItsClosedForm) {
    const Curve& curve = GetParam();
    // The samples are exact in binary, so the float handed to the action and the double handed to
    // the formula are the same number. 0.5 is where the InOut curves change halves.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        // MoveBy starts from the node's current position, so without this each sample would add to
        // the one before.
        node->setPosition(0, 0);
        ActionInterval* eased = curve.wrap(MoveBy::create(1, Vec2(1000, 0)));
        eased->startWithTarget(node);
        // update takes the share of the duration, not seconds, and needs the target set by
        // startWithTarget first. No manager is involved, so the curve is read at exactly t.
        eased->update(t);
        // Dividing by the 1000 points of the move gives back the eased value, so the tolerance of
        // 1e-5 is 0.01 points.
        EXPECT_NEAR(node->getPositionX() / 1000, curve.closedForm(t), 1e-5) << curve.name << " at " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, Easing, ::testing::ValuesIn(curves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
