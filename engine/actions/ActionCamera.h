#pragma once

#include "actions/ActionInterval.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

#include <cfloat>

namespace cocos2d {

// Looks at its target from an eye: the view of eye, centre and up, turned
// about the target's anchor point, becomes the target's additional
// transform, T(anchor) × lookAt(eye, centre, up) × T(-anchor). A view with
// no direction (the eye on the centre, or looking along up) keeps the last
// transform. Its own update changes nothing; the setters apply at once to a
// running target.
class ActionCamera : public ActionInterval {
public:
    static ActionCamera* create();

    ActionCamera* clone() const override;
    ActionCamera* reverse() const override;

    void setEye(const Vec3& eye);
    void setEye(float x, float y, float z);
    const Vec3& getEye() const { return eye_; }
    void setCenter(const Vec3& center);
    const Vec3& getCenter() const { return center_; }
    void setUp(const Vec3& up);
    const Vec3& getUp() const { return up_; }

protected:
    void updateTransform();

    Vec3 center_;
    Vec3 eye_ = Vec3(0.0f, 0.0f, FLT_EPSILON);
    Vec3 up_ = Vec3(0.0f, 1.0f, 0.0f);
};

// Moves the eye of an ActionCamera over a sphere about the centre. At time t
// the radius is radius + deltaRadius × t, the zenith angleZ + deltaAngleZ × t
// and the azimuth angleX + deltaAngleX × t (degrees), and
//   eye = centre + r × ε × (sin z cos x, sin z sin x, cos z),
// the radius counted in units of FLT_EPSILON (ε) so that the eye turns the
// target without carrying it away. A NaN radius or starting angle takes the
// eye's own at the start; a NaN delta counts as 0.
class OrbitCamera : public ActionCamera {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);
    // The eye's place about the centre: its radius in units of ε, zenith and
    // azimuth in radians.
    void sphericalRadius(float* radius, float* zenith, float* azimuth);

    OrbitCamera* clone() const override;
    // The same orbit run from its end back to its start.
    OrbitCamera* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float radius_ = 0.0f, deltaRadius_ = 0.0f;
    float angleZ_ = 0.0f, deltaAngleZ_ = 0.0f;
    float angleX_ = 0.0f, deltaAngleX_ = 0.0f;
    // The values of this run, with the eye's own in place of NaN.
    float startRadius_ = 0.0f, startZ_ = 0.0f, startX_ = 0.0f;
};

} // namespace cocos2d
