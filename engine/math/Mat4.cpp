/*
 * Builds, multiplies, inverts and applies 4x4 float matrices. Elements are stored by column, so
 * row r of column c is m[c * 4 + r] and a translation sits in m[12] to m[14]. Vectors are columns
 * on the right, so in a product the right-hand matrix acts first. The create functions start from
 * the identity or zero and fill in just the elements that differ, while inverse, transpose and
 * setIdentity change the matrix in place.
 */
#include "math/Mat4.h"

#include <cmath>
#include <cstring>

namespace cocos2d {

namespace {
// Plain constant arrays, ready before any constructor runs, so a static Mat4 elsewhere can be
// built even before IDENTITY is.
const float identityValues[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float zeroValues[16] = {};
} // namespace

const Mat4 Mat4::IDENTITY(identityValues);
const Mat4 Mat4::ZERO(zeroValues);

Mat4::Mat4() { std::memcpy(m, identityValues, sizeof(m)); }

Mat4::Mat4(const float* values) { std::memcpy(m, values, sizeof(m)); }

Mat4 Mat4::createTranslation(float x, float y, float z) {
    Mat4 result;
    result.m[12] = x;
    result.m[13] = y;
    result.m[14] = z;
    return result;
}

Mat4 Mat4::createScale(float x, float y, float z) {
    Mat4 result;
    result.m[0] = x;
    result.m[5] = y;
    result.m[10] = z;
    return result;
}

// The angle is in radians and turns x towards y: a quarter turn sends (1, 0) to (0, 1).
Mat4 Mat4::createRotationZ(float angle) {
    Mat4 result;
    const float c = std::cos(angle), s = std::sin(angle);
    result.m[0] = c;
    result.m[1] = s;
    result.m[4] = -s;
    result.m[5] = c;
    return result;
}

// Maps the box to -1..1 on each axis, looking down negative z, so z = -zNear lands on -1. With
// left 0 and right 800, m[0] is 0.0025 and m[12] is -1, which puts x = 400 at 0. Opposite sides
// must differ, or the divisions are by zero.
Mat4 Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                       float zFar) {
    Mat4 result;
    result.m[0] = 2.0f / (right - left);
    result.m[5] = 2.0f / (top - bottom);
    result.m[10] = 2.0f / (zNear - zFar);
    result.m[12] = (left + right) / (left - right);
    result.m[13] = (top + bottom) / (bottom - top);
    result.m[14] = (zNear + zFar) / (zNear - zFar);
    return result;
}

Mat4 Mat4::createPerspective(float fieldOfViewDegrees, float aspectRatio, float zNear, float zFar) {
    Mat4 result = Mat4::ZERO;
    // Dividing by 360 rather than 180 halves the angle as it turns into radians: a 90 degree view
    // gives tan(45 degrees) and f = 1.
    const float f = 1.0f / std::tan(fieldOfViewDegrees * 3.14159265358979f / 360.0f);
    result.m[0] = f / aspectRatio;
    result.m[5] = f;
    result.m[10] = (zFar + zNear) / (zNear - zFar);
    // Makes the resulting w equal to -z, the distance in front of the eye by which the perspective
    // divide shrinks things. m[15] has to stay 0 for this, hence the start from ZERO.
    result.m[11] = -1.0f;
    result.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return result;
}

// The three axes go into rows, not columns, because a view matrix is the inverse of the camera's
// placement and a rotation's inverse is its transpose. The dot products then bring the eye to the
// origin. `up` must not be parallel to the view direction, or the cross product is zero and gives
// no side axis.
Mat4 Mat4::createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 forward = (target - eye).getNormalized();
    const Vec3 side = forward.cross(up).getNormalized();
    const Vec3 upward = side.cross(forward);
    Mat4 result;
    result.m[0] = side.x;
    result.m[4] = side.y;
    result.m[8] = side.z;
    result.m[1] = upward.x;
    result.m[5] = upward.y;
    result.m[9] = upward.z;
    result.m[2] = -forward.x;
    result.m[6] = -forward.y;
    result.m[10] = -forward.z;
    result.m[12] = -side.dot(eye);
    result.m[13] = -upward.dot(eye);
    result.m[14] = forward.dot(eye);
    return result;
}

// Expects a unit quaternion; another length would distort as well as rotate. With z = w = 0.7071,
// zz and wz are both about 1, so m[0] is 0 and m[1] is 1: a quarter turn about z.
Mat4 Mat4::createRotation(const Quaternion& q) {
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Mat4 r;
    r.m[0] = 1.0f - yy - zz; r.m[1] = xy + wz;        r.m[2] = xz - wy;
    r.m[4] = xy - wz;        r.m[5] = 1.0f - xx - zz; r.m[6] = yz + wx;
    r.m[8] = xz + wy;        r.m[9] = yz - wx;        r.m[10] = 1.0f - xx - yy;
    return r;
}

// Compares bytes, not numbers: a -0.0 where the identity has 0.0 makes this false. operator==
// below works the same way.
bool Mat4::isIdentity() const { return std::memcmp(m, identityValues, sizeof(m)) == 0; }

void Mat4::setIdentity() { std::memcpy(m, identityValues, sizeof(m)); }

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 result(zeroValues);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of this matrix times column of `other`. The sum goes to a separate result, so m
            // = m * m works.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * other.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

bool Mat4::operator==(const Mat4& other) const { return std::memcmp(m, other.m, sizeof(m)) == 0; }

// Inverts in place, or returns false and leaves the matrix as it was. The a terms come from the
// first two columns and the b terms from the last two; the determinant and all cofactors reuse
// them.
bool Mat4::inverse() {
    // Cofactor expansion over 2x2 sub-determinants.
    const float a0 = m[0] * m[5] - m[1] * m[4], a1 = m[0] * m[6] - m[2] * m[4];
    const float a2 = m[0] * m[7] - m[3] * m[4], a3 = m[1] * m[6] - m[2] * m[5];
    const float a4 = m[1] * m[7] - m[3] * m[5], a5 = m[2] * m[7] - m[3] * m[6];
    const float b0 = m[8] * m[13] - m[9] * m[12], b1 = m[8] * m[14] - m[10] * m[12];
    const float b2 = m[8] * m[15] - m[11] * m[12], b3 = m[9] * m[14] - m[10] * m[13];
    const float b4 = m[9] * m[15] - m[11] * m[13], b5 = m[10] * m[15] - m[11] * m[14];
    const float det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
    // An absolute limit, so very small scales are refused as well as singular matrices: a uniform
    // scale of 1e-13 has a determinant near 1e-39.
    if (std::fabs(det) <= 2e-37f) return false;
    float inv[16];
    inv[0] = m[5] * b5 - m[6] * b4 + m[7] * b3;
    inv[1] = -m[1] * b5 + m[2] * b4 - m[3] * b3;
    inv[2] = m[13] * a5 - m[14] * a4 + m[15] * a3;
    inv[3] = -m[9] * a5 + m[10] * a4 - m[11] * a3;
    inv[4] = -m[4] * b5 + m[6] * b2 - m[7] * b1;
    inv[5] = m[0] * b5 - m[2] * b2 + m[3] * b1;
    inv[6] = -m[12] * a5 + m[14] * a2 - m[15] * a1;
    inv[7] = m[8] * a5 - m[10] * a2 + m[11] * a1;
    inv[8] = m[4] * b4 - m[5] * b2 + m[7] * b0;
    inv[9] = -m[0] * b4 + m[1] * b2 - m[3] * b0;
    inv[10] = m[12] * a4 - m[13] * a2 + m[15] * a0;
    inv[11] = -m[8] * a4 + m[9] * a2 - m[11] * a0;
    inv[12] = -m[4] * b3 + m[5] * b1 - m[6] * b0;
    inv[13] = m[0] * b3 - m[1] * b1 + m[2] * b0;
    inv[14] = -m[12] * a3 + m[13] * a1 - m[14] * a0;
    inv[15] = m[8] * a3 - m[9] * a1 + m[10] * a0;
    // Written back only now, since every cofactor above reads the original elements.
    for (int i = 0; i < 16; ++i) m[i] = inv[i] / det;
    return true;
}

void Mat4::transpose() {
    for (int row = 0; row < 4; ++row) {
        // Starts right of the diagonal so that each pair is swapped once; a full loop would swap
        // it back.
        for (int column = row + 1; column < 4; ++column) {
            float& a = m[column * 4 + row];
            float& b = m[row * 4 + column];
            const float t = a;
            a = b;
            b = t;
        }
    }
}

// The resulting w is dropped without a divide, so projected points need transform4 instead.
void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const {
    dst->set(x * m[0] + y * m[4] + z * m[8] + w * m[12], x * m[1] + y * m[5] + z * m[9] + w * m[13],
             x * m[2] + y * m[6] + z * m[10] + w * m[14]);
}

// Passes w = 1 so that the translation counts; the vector overload below passes 0, which leaves
// directions unmoved.
Vec3 Mat4::transformPoint(const Vec3& point) const {
    Vec3 result;
    transformVector(point.x, point.y, point.z, 1.0f, &result);
    return result;
}

Vec3 Mat4::transformVector(const Vec3& vector) const {
    Vec3 result;
    transformVector(vector.x, vector.y, vector.z, 0.0f, &result);
    return result;
}

// `in` and `out` must not overlap, since each row reads all of `in` after earlier rows were
// written.
void Mat4::transform4(const float in[4], float out[4]) const {
    for (int row = 0; row < 4; ++row) {
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
    }
}

} // namespace cocos2d
