#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <algorithm>

namespace cocos2d {

// An axis-aligned bounding box by its two extreme corners.
class AABB {
public:
    AABB() = default;
    AABB(const Vec3& min, const Vec3& max) : _min(min), _max(max) {}

    Vec3 getCenter() const { return {(_min.x + _max.x) / 2, (_min.y + _max.y) / 2, (_min.z + _max.z) / 2}; }
    // Half the size along each axis.
    Vec3 getExtents() const { return {(_max.x - _min.x) / 2, (_max.y - _min.y) / 2, (_max.z - _min.z) / 2}; }

    // The box around this one's eight corners moved by the matrix.
    AABB transformed(const Mat4& matrix) const {
        AABB box;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point = matrix.transformPoint(Vec3((corner & 1) ? _max.x : _min.x, (corner & 2) ? _max.y : _min.y,
                                                          (corner & 4) ? _max.z : _min.z));
            box = corner == 0 ? AABB(point, point) : box.including(point);
        }
        return box;
    }
    AABB including(const Vec3& point) const {
        return AABB(Vec3(std::min(_min.x, point.x), std::min(_min.y, point.y), std::min(_min.z, point.z)),
                    Vec3(std::max(_max.x, point.x), std::max(_max.y, point.y), std::max(_max.z, point.z)));
    }
    AABB merged(const AABB& other) const { return including(other._min).including(other._max); }

    Vec3 _min;
    Vec3 _max;
};

} // namespace cocos2d
