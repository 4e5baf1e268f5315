#pragma once

#include "math/Quaternion.h"
#include "math/Vec3.h"

namespace cocos2d {

// A 4x4 matrix in column-major order (m[column * 4 + row]), as OpenGL takes it.
class Mat4 {
public:
    float m[16];

    Mat4();
    explicit Mat4(const float* values);

    static const Mat4 IDENTITY;
    static const Mat4 ZERO;

    static Mat4 createTranslation(float x, float y, float z);
    static Mat4 createTranslation(const Vec3& t) { return createTranslation(t.x, t.y, t.z); }
    static Mat4 createScale(float x, float y, float z);
    static Mat4 createRotationZ(float angle);
    static Mat4 createRotation(const Quaternion& q);

    bool isIdentity() const;
    void setIdentity();
    Mat4 operator*(const Mat4& other) const;
    Mat4& operator*=(const Mat4& other) { return *this = *this * other; }
    bool operator==(const Mat4& other) const;
    bool operator!=(const Mat4& other) const { return !(*this == other); }

    void translate(float x, float y, float z) { *this *= createTranslation(x, y, z); }
    void scale(float x, float y, float z) { *this *= createScale(x, y, z); }
    void rotateZ(float angle) { *this *= createRotationZ(angle); }
    // The inverse; false (and this unchanged) when the matrix is singular.
    bool inverse();
    Mat4 getInversed() const {
        Mat4 copy(*this);
        copy.inverse();
        return copy;
    }
    void transpose();

    Vec3 transformPoint(const Vec3& point) const;
    Vec3 transformVector(const Vec3& vector) const;
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
};

} // namespace cocos2d
