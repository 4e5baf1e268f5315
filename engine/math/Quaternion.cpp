/*
 * Builds rotations from an axis and an angle, combines them with the Hamilton product and turns
 * them back into axis and angle.
 */
#include "math/Quaternion.h"

#include <cmath>

namespace cocos2d {

Quaternion::Quaternion(const Vec3& axis, float angle) {
    Vec3 n = axis.getNormalized();
    // Half the angle goes in: a half turn about z gives (0, 0, 1, 0), up to rounding.
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    x = n.x * s;
    y = n.y * s;
    z = n.z * s;
    w = std::cos(half);
}

const Quaternion& Quaternion::identity() {
    static const Quaternion value(0.0f, 0.0f, 0.0f, 1.0f);
    return value;
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

void Quaternion::normalize() {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n > 0.0f) {
        x /= n; y /= n; z /= n; w /= n;
    }
}

float Quaternion::toAxisAngle(Vec3* axis) const {
    Quaternion q(*this);
    q.normalize();
    const float s = std::sqrt(1.0f - q.w * q.w);
    if (axis) {
        // With almost no rotation the division by s would blow up; x stands in for the axis.
        if (s < 1e-6f) {
            axis->set(1.0f, 0.0f, 0.0f);
        } else {
            axis->set(q.x / s, q.y / s, q.z / s);
        }
    }
    return 2.0f * std::acos(std::fmax(-1.0f, std::fmin(1.0f, q.w)));
}

} // namespace cocos2d
