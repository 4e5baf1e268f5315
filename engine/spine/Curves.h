#pragma once

#include <cstddef>
#include <vector>

namespace spine {

// How each key of a timeline eases into the next: linear, stepped (holds
// until the next key) or a cubic bezier from (0,0) to (1,1) with two
// control points.
class CurveTable {
public:
    explicit CurveTable(size_t keyCount) : curves_(keyCount) {}

    void setLinear(size_t key) { curves_[key] = Curve{}; }
    void setStepped(size_t key) { curves_[key] = Curve{Kind::Stepped, 0, 0, 0, 0}; }
    void setBezier(size_t key, float cx1, float cy1, float cx2, float cy2);

    // The eased share (0..1) of the way from key to key + 1 at `percent` of
    // the time between them.
    float curvePercent(size_t key, float percent) const;

private:
    enum class Kind { Linear, Stepped, Bezier };
    struct Curve {
        Kind kind = Kind::Linear;
        float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    };
    std::vector<Curve> curves_;
};

} // namespace spine
