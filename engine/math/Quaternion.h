#pragma once

#include "math/Vec3.h"

namespace cocos2d {

// A rotation as a unit quaternion.
class Quaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
    // Rotation by the angle (radians) about the axis.
    Quaternion(const Vec3& axis, float angle);

    static const Quaternion& identity();

    void set(float xx, float yy, float zz, float ww) { x = xx; y = yy; z = zz; w = ww; }

    bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    bool operator==(const Quaternion& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }
    Quaternion operator*(const Quaternion& q) const;
    void normalize();
    // Angle in radians; the axis goes to `axis`.
    float toAxisAngle(Vec3* axis) const;
};

} // namespace cocos2d
