#include "renderer/PixelBox.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// A point in clip coordinates, before the division by w.
struct ClipPoint {
    float x, y, z, w;
};

// A convex polygon in clip coordinates: a rectangle's four corners, and at
// most one more for each plane that cuts it (the room to spare takes what
// rounding may add).
struct ClipPolygon {
    static constexpr int capacity = 16;
    ClipPoint corners[capacity];
    int count = 0;

    void add(const ClipPoint& point) {
        if (count < capacity) corners[count++] = point;
    }
};

// How far inside a plane bounding the clip volume a point lies (drawn where
// every one is at least 0). The eye's plane keeps the division by w finite:
// every drawn point has a positive w.
using PlaneDistance = float (*)(const ClipPoint&);
constexpr float smallestW = 1e-6f;
float beforeTheEye(const ClipPoint& p) { return p.w - smallestW; }
float pastNearPlane(const ClipPoint& p) { return p.z + p.w; }
float beforeFarPlane(const ClipPoint& p) { return p.w - p.z; }
float rightOfLeftSide(const ClipPoint& p) { return p.x + p.w; }
float leftOfRightSide(const ClipPoint& p) { return p.w - p.x; }
float aboveBottomSide(const ClipPoint& p) { return p.y + p.w; }
float belowTopSide(const ClipPoint& p) { return p.w - p.y; }
constexpr PlaneDistance clipVolume[] = {beforeTheEye,    pastNearPlane,   beforeFarPlane, rightOfLeftSide,
                                        leftOfRightSide, aboveBottomSide, belowTopSide};

ClipPoint between(const ClipPoint& a, const ClipPoint& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The part of the polygon inside the plane.
ClipPolygon cut(const ClipPolygon& polygon, PlaneDistance distance) {
    ClipPolygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const ClipPoint& from = polygon.corners[i];
        const ClipPoint& to = polygon.corners[(i + 1) % polygon.count];
        const float a = distance(from);
        const float b = distance(to);
        if (a >= 0.0f) kept.add(from);
        if ((a >= 0.0f) != (b >= 0.0f)) kept.add(between(from, to, a / (a - b)));
    }
    return kept;
}

bool isFinite(const ClipPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w);
}

// A normalized device coordinate held to the viewport's span (a point cut
// at a side may land a rounding's width beyond it).
double inViewport(float clip, float w) {
    if (!(w > 0.0f)) return clip < 0.0f ? -1.0 : 1.0; // only where rounding met the eye's plane
    return std::min(1.0, std::max(-1.0, static_cast<double>(clip) / w));
}

// The pixel edge nearest to a normalized device coordinate across a span of
// the viewport.
long pixelEdge(double ndc, int origin, int span) { return std::lround(origin + (ndc + 1.0) * 0.5 * span); }

} // namespace

PixelBox overlapOf(const PixelBox& a, const PixelBox& b) {
    const long long left = std::max(a.x, b.x);
    const long long bottom = std::max(a.y, b.y);
    const long long right = std::min(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
    const long long top = std::min(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
    return {static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(std::max(0LL, right - left)),
            static_cast<int>(std::max(0LL, top - bottom))};
}

PixelBox pixelBoxAround(const Mat4& clipTransform, const Size& size, const PixelBox& viewport) {
    const PixelBox nothing{viewport.x, viewport.y, 0, 0};
    const float corners[4][2] = {{0.0f, 0.0f}, {size.width, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    ClipPolygon polygon;
    for (const auto& corner : corners) {
        const float in[4] = {corner[0], corner[1], 0.0f, 1.0f};
        float out[4];
        clipTransform.transform4(in, out);
        const ClipPoint point{out[0], out[1], out[2], out[3]};
        if (!isFinite(point)) return nothing;
        polygon.add(point);
    }
    for (const PlaneDistance plane : clipVolume) polygon = cut(polygon, plane);
    if (polygon.count == 0) return nothing;
    double left = 1.0, right = -1.0, bottom = 1.0, top = -1.0;
    for (int i = 0; i < polygon.count; ++i) {
        const ClipPoint& p = polygon.corners[i];
        const double x = inViewport(p.x, p.w);
        const double y = inViewport(p.y, p.w);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const long x0 = pixelEdge(left, viewport.x, viewport.width);
    const long y0 = pixelEdge(bottom, viewport.y, viewport.height);
    const long x1 = pixelEdge(right, viewport.x, viewport.width);
    const long y1 = pixelEdge(top, viewport.y, viewport.height);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

} // namespace cocos2d
