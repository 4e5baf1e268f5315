/*
 * Holds the 3D and 4D float vectors. Vec3 carries the arithmetic, with normalize working in place
 * and getNormalized on a copy, while Vec4 only stores and compares its components. Comparisons are
 * exact in both, so a NaN component makes a vector unequal even to itself.
 */
#pragma once

#include <cmath>

namespace cocos2d {

// A 3D point or vector.
class Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

    static const Vec3 ZERO;
    static const Vec3 ONE;

    void set(float xx, float yy, float zz) { x = xx; y = yy; z = zz; }
    Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vec3& v) const { return !(*this == v); }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    // Perpendicular to both operands, and order matters: x cross y is z, y cross x is -z. Parallel
    // operands give zero.
    Vec3 cross(const Vec3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    void normalize() {
        const float n = length();
        // A zero vector is left as it is, so callers get zero back rather than NaN.
        if (n > 0.0f) { x /= n; y /= n; z /= n; }
    }
    Vec3 getNormalized() const {
        Vec3 v(*this);
        v.normalize();
        return v;
    }
};

// A 4D vector (homogeneous point, plane, colour).
class Vec4 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Starts at 0, so a default Vec4 is all zeros.
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}

    bool operator==(const Vec4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vec4& v) const { return !(*this == v); }
};

} // namespace cocos2d
