/*
 * Defines the size and rectangle values that layout and drawing pass around. A Rect stores its
 * origin and size and derives its far edges on demand, so changing either moves them. The tests
 * and the union expect sizes that aren't negative: with a width of -5 the maximum lies left of the
 * minimum and no point is contained.
 */
#pragma once

#include "math/Vec2.h"

#include <algorithm>

namespace cocos2d {

// A width and a height.
class Size {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit Size(const Vec2& point) : width(point.x), height(point.y) {}

    static const Size ZERO;

    void setSize(float w, float h) { width = w; height = h; }
    // Compares floats exactly, so sizes reached by different arithmetic may differ in the last
    // bit.
    bool equals(const Size& other) const { return width == other.width && height == other.height; }
    bool operator==(const Size& other) const { return equals(other); }
    bool operator!=(const Size& other) const { return !equals(other); }
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Implicit, so a Size can be passed where a Vec2 is wanted; the way back, through the
    // constructor above, must be spelled out.
    operator Vec2() const { return {width, height}; }
};

// An origin and a size.
class Rect {
public:
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    static const Rect ZERO;

    void setRect(float x, float y, float w, float h) { origin.set(x, y); size.setSize(w, h); }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }
    // All four edges count as inside, so a point on the border of two adjoining rectangles is in
    // both.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that merely touch intersect: spans 0 to 10 and 10 to 20 share the edge at 10.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // An empty rectangle still counts with its origin: joining a default Rect with (10, 10, 5, 5)
    // gives (0, 0, 15, 15).
    Rect unionWithRect(const Rect& r) const {
        const float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
};

} // namespace cocos2d
