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
    // Projections and the view matrix, as OpenGL's conventions have them.
    static Mat4 createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                            float zFar);
    static Mat4 createPerspective(float fieldOfViewDegrees, float aspectRatio, float zNear, float zFar);
    static Mat4 createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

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
    // The four components of this times (x, y, z, w).
    void transform4(const float in[4], float out[4]) const;
};

} // namespace cocos2d
