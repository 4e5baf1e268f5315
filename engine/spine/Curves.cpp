#include "spine/Curves.h"

#include <algorithm>
#include <cmath>

namespace spine {
namespace {

// One coordinate of the cubic bezier from 0 to 1 with controls p1 and p2.
double bezierAt(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

} // namespace

void CurveTable::setBezier(size_t key, float cx1, float cy1, float cx2, float cy2) {
    // The x controls are kept within 0..1, so x grows with t and has one solution.
    curves_[key] = Curve{Kind::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2};
}

float CurveTable::curvePercent(size_t key, float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (key >= curves_.size()) return percent;
    const Curve& curve = curves_[key];
    if (curve.kind == Kind::Linear) return percent;
    if (curve.kind == Kind::Stepped) return 0;
    // Find t where x(t) = percent by bisection (x is monotonic), then y(t).
    double low = 0, high = 1;
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        if (bezierAt(middle, curve.cx1, curve.cx2) < percent) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return static_cast<float>(bezierAt((low + high) / 2, curve.cy1, curve.cy2));
}

} // namespace spine
