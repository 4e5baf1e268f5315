#pragma once

#include "3d/OBB.h"
#include "math/Vec3.h"

namespace cocos2d {

// A half-line from an origin along a unit direction.
class Ray {
public:
    Ray() = default;
    Ray(const Vec3& origin, const Vec3& direction) { set(origin, direction); }

    // The direction is normalized; a zero direction stays zero.
    void set(const Vec3& origin, const Vec3& direction) {
        _origin = origin;
        _direction = direction.getNormalized();
    }

    // Whether the ray meets the box (a ray starting inside does), by the
    // slabs of the box's own frame. The distance along the ray to the first
    // meeting point goes to `distance` when given.
    bool intersects(const OBB& box, float* distance = nullptr) const;

    Vec3 _origin;
    Vec3 _direction{0.0f, 0.0f, 1.0f};
};

} // namespace cocos2d
