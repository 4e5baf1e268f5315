#pragma once

#include "math/Vec3.h"

namespace cocos2d {

// An oriented bounding box: its centre, its three unit axes, its half sizes
// along them, and the axes scaled by the half sizes.
class OBB {
public:
    // The eight corners. The front face (z+) first: left-top, left-bottom,
    // right-bottom, right-top; then the back face: right-top, right-bottom,
    // left-bottom, left-top.
    void getCorners(Vec3* corners) const;
    // Whether the boxes overlap (touching counts), by separating axes: the
    // six face axes and the nine products of an edge of each.
    bool intersects(const OBB& other) const;

    Vec3 _center;
    Vec3 _xAxis{1.0f, 0.0f, 0.0f};
    Vec3 _yAxis{0.0f, 1.0f, 0.0f};
    Vec3 _zAxis{0.0f, 0.0f, 1.0f};
    Vec3 _extents;
    Vec3 _extentX;
    Vec3 _extentY;
    Vec3 _extentZ;
};

} // namespace cocos2d
