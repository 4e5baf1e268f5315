#pragma once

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

    Vec3 _origin;
    Vec3 _direction{0.0f, 0.0f, 1.0f};
};

} // namespace cocos2d
