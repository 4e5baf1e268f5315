/*
 * Does 2D arithmetic on a pair of floats, inline except for the constants, which are only declared
 * here. Operators and measures return new values, while set, setZero, normalize and the compound
 * assignments change the object in place. Angles are in radians and grow counter-clockwise when y
 * points up. Equality is exact, so values that went through rounding are better compared with
 * fuzzyEquals.
 */
#pragma once

#include <cmath>
#include <utility>

namespace cocos2d {

// A 2D point or vector.
class Vec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_RIGHT;

    void set(float xx, float yy) { x = xx; y = yy; }
    void setZero() { x = y = 0.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    Vec2 operator+(const Vec2& v) const { return {x + v.x, y + v.y}; }
    Vec2 operator-(const Vec2& v) const { return {x - v.x, y - v.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& v) { x += v.x; y += v.y; return *this; }
    Vec2& operator-=(const Vec2& v) { x -= v.x; y -= v.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }
    bool equals(const Vec2& v) const { return *this == v; }
    // The variance applies to each axis by itself and is inclusive: (3, 4) equals (0, 0) within 4,
    // although they lie 5 apart.
    bool fuzzyEquals(const Vec2& v, float variance) const {
        return std::fabs(x - v.x) <= variance && std::fabs(y - v.y) <= variance;
    }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared with each other.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    float distanceSquared(const Vec2& v) const { return (*this - v).lengthSquared(); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // The z component of the 3D cross product: positive when v lies counter-clockwise of this, 0
    // when they are parallel.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this to other, between -pi and pi. Both arguments scale with the two
    // lengths, so neither vector needs normalizing: (1, 0) to (0, 2) gives atan2(2, 0), a quarter
    // turn.
    float getAngle(const Vec2& other) const { return std::atan2(cross(other), dot(other)); }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1). getRPerp turns the other way.
    Vec2 getPerp() const { return {-y, x}; }
    Vec2 getRPerp() const { return {y, -x}; }
    float getLength() const { return length(); }
    float getLengthSq() const { return lengthSquared(); }
    float getDistance(const Vec2& v) const { return distance(v); }
    float getDistanceSq(const Vec2& v) const { return distanceSquared(v); }
    // This vector projected onto `other` (NaN components when other is zero).
    Vec2 project(const Vec2& other) const { return other * (dot(other) / other.dot(other)); }
    // The complex product: rotates by other's angle and scales by its length.
    Vec2 rotate(const Vec2& other) const { return {x * other.x - y * other.y, x * other.y + y * other.x}; }
    // Each component clamped between the bounds' (taken in either order).
    Vec2 getClampPoint(const Vec2& minInclusive, const Vec2& maxInclusive) const {
        return {clamp(x, minInclusive.x, maxInclusive.x), clamp(y, minInclusive.y, maxInclusive.y)};
    }
    Vec2 getMidpoint(const Vec2& other) const { return {(x + other.x) / 2.0f, (y + other.y) / 2.0f}; }
    Vec2 getNormalized() const {
        Vec2 v(*this);
        v.normalize();
        return v;
    }
    void normalize() {
        const float n = length();
        // A zero vector stays zero instead of becoming NaN.
        if (n > 0.0f) { x /= n; y /= n; }
    }
    // Alpha is not clamped, so values outside 0 to 1 run past the ends. From (0, 0) to (10, 20),
    // 0.25 gives (2.5, 5).
    Vec2 lerp(const Vec2& other, float alpha) const { return *this * (1.0f - alpha) + other * alpha; }
    // Rotates by the angle (radians) around the origin.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const {
        // The turn is about pivot: the offset from it is rotated, then pivot is added back. (2, 1)
        // about (1, 1) by a quarter turn has offset (1, 0), which becomes (0, 1), so the result is
        // (1, 2).
        const Vec2 d = *this - pivot;
        const float c = std::cos(angle), s = std::sin(angle);
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    static Vec2 forAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }

private:
    static float clamp(float value, float low, float high) {
        if (low > high) std::swap(low, high);
        return value < low ? low : value < high ? value : high;
    }
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

} // namespace cocos2d
