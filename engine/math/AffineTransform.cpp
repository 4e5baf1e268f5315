/*
 * Applies, combines and inverts 2D affine transforms, and converts them to and from 4x4
 * column-major arrays. The functions keep no state: apart from the two array converters, each
 * returns a new value and leaves its arguments alone.
 */
#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

AffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return AffineTransformMake(a, b, c, d, tx, ty);
}

Vec2 PointApplyAffineTransform(const Vec2& p, const AffineTransform& t) {
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

// A size has no position, so tx and ty are left out. A rotation or a negative scale can make the
// result negative.
Size SizeApplyAffineTransform(const Size& s, const AffineTransform& t) {
    return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}

// Transforms all four corners and returns the upright box round them, so a rotated rectangle
// generally comes back larger than itself.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t) {
    const Vec2 corners[4] = {
        PointApplyAffineTransform(Vec2(rect.getMinX(), rect.getMinY()), t),
        PointApplyAffineTransform(Vec2(rect.getMaxX(), rect.getMinY()), t),
        PointApplyAffineTransform(Vec2(rect.getMinX(), rect.getMaxY()), t),
        PointApplyAffineTransform(Vec2(rect.getMaxX(), rect.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The move happens in t's own space, before t applies: with a scale of 2, translating by 10 adds
// 20 to tx. Rotate and Scale below also act before t.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty) {
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

bool AffineTransformEqualToTransform(const AffineTransform& t1, const AffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

// `determinant` holds the reciprocal, so a*d - b*c must not be 0, as it is for a scale of 0 on
// either axis.
AffineTransform AffineTransformInvert(const AffineTransform& t) {
    const float determinant = 1.0f / (t.a * t.d - t.b * t.c);
    return {determinant * t.d,
            -determinant * t.b,
            -determinant * t.c,
            determinant * t.a,
            determinant * (t.c * t.ty - t.d * t.tx),
            determinant * (t.b * t.tx - t.a * t.ty)};
}

// Starts from the identity so that z and w pass through unchanged; `m` needs room for 16 floats.
void CGAffineToGL(const AffineTransform& t, float* m) {
    const Mat4 identity;
    std::copy(identity.m, identity.m + 16, m);
    m[0] = t.a;  m[1] = t.b;
    m[4] = t.c;  m[5] = t.d;
    m[12] = t.tx; m[13] = t.ty;
}

void GLToCGAffine(const float* m, AffineTransform* t) {
    *t = {m[0], m[1], m[4], m[5], m[12], m[13]};
}

} // namespace cocos2d
