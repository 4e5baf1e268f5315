/*
 * Tests oriented boxes for overlap by projecting their corners onto candidate axes and stopping at
 * the first axis that parts them. The corners come from the scaled _extentX, _extentY and
 * _extentZ, the face axes from _xAxis, _yAxis and _zAxis, so a caller who changes one set must
 * update the other.
 */
#include "3d/OBB.h"

#include <algorithm>

namespace cocos2d {

namespace {

struct Interval {
    float low;
    float high;
};

Interval projectCorners(const Vec3* corners, const Vec3& axis) {
    Interval interval{corners[0].dot(axis), corners[0].dot(axis)};
    for (int i = 1; i < 8; ++i) {
        const float p = corners[i].dot(axis);
        interval.low = std::min(interval.low, p);
        interval.high = std::max(interval.high, p);
    }
    return interval;
}

bool separates(const Vec3* a, const Vec3* b, const Vec3& axis) {
    const Interval first = projectCorners(a, axis);
    const Interval second = projectCorners(b, axis);
    // The axis needn't have unit length, since both intervals scale alike. Intervals 0 to 1 and 1
    // to 2 share an end and so aren't apart.
    return first.low > second.high || second.low > first.high;
}

} // namespace

void OBB::getCorners(Vec3* corners) const {
    corners[0] = _center - _extentX + _extentY + _extentZ;
    corners[1] = _center - _extentX - _extentY + _extentZ;
    corners[2] = _center + _extentX - _extentY + _extentZ;
    corners[3] = _center + _extentX + _extentY + _extentZ;
    corners[4] = _center + _extentX + _extentY - _extentZ;
    corners[5] = _center + _extentX - _extentY - _extentZ;
    corners[6] = _center - _extentX - _extentY - _extentZ;
    corners[7] = _center - _extentX + _extentY - _extentZ;
}

bool OBB::intersects(const OBB& other) const {
    Vec3 mine[8], theirs[8];
    getCorners(mine);
    other.getCorners(theirs);
    const Vec3 axes[2][3] = {{_xAxis, _yAxis, _zAxis}, {other._xAxis, other._yAxis, other._zAxis}};
    for (const auto& set : axes) {
        for (const Vec3& axis : set) {
            if (separates(mine, theirs, axis)) return false;
        }
    }
    for (const Vec3& edge : axes[0]) {
        for (const Vec3& otherEdge : axes[1]) {
            // Parallel edges give a zero vector: every corner projects to 0, the intervals are
            // equal, and the axis parts nothing.
            if (separates(mine, theirs, edge.cross(otherEdge))) return false;
        }
    }
    return true;
}

} // namespace cocos2d
