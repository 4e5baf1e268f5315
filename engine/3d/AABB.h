#pragma once

#include "math/Vec3.h"

namespace cocos2d {

// An axis-aligned bounding box by its two extreme corners.
class AABB {
public:
    AABB() = default;
    AABB(const Vec3& min, const Vec3& max) : _min(min), _max(max) {}

    Vec3 getCenter() const { return {(_min.x + _max.x) / 2, (_min.y + _max.y) / 2, (_min.z + _max.z) / 2}; }
    // Half the size along each axis.
    Vec3 getExtents() const { return {(_max.x - _min.x) / 2, (_max.y - _min.y) / 2, (_max.z - _min.z) / 2}; }

    Vec3 _min;
    Vec3 _max;
};

} // namespace cocos2d
