/*
 * Turns a node by giving it the view from an eye point as an additional transform. The setters and
 * the orbit's update change the eye, centre or up vector and then go through updateTransform,
 * which leaves the node alone when there is no usable view. An orbit first settles its starting
 * radius and angles in startWithTarget, and update works from those.
 */
#include "actions/ActionCamera.h"

#include "actions/ActionCreation.h"
#include "math/Angles.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// For the deltas, where a NaN would spread through update into the eye. A NaN radius or starting
// angle is kept, since startWithTarget reads it as a request for the eye's own value.
float orZero(float value) { return std::isnan(value) ? 0.0f : value; }

} // namespace

// ---- ActionCamera ----

ActionCamera* ActionCamera::create() {
    return createAction<ActionCamera>([](ActionCamera* made) { return made->initWithDuration(0.0f); });
}

ActionCamera* ActionCamera::clone() const {
    auto* copy = create();
    copy->setDuration(duration_);
    copy->center_ = center_;
    copy->eye_ = eye_;
    copy->up_ = up_;
    return copy;
}

// Its own update changes nothing: the way back is the same action.
ActionCamera* ActionCamera::reverse() const { return clone(); }

void ActionCamera::setEye(const Vec3& eye) {
    eye_ = eye;
    updateTransform();
}

void ActionCamera::setEye(float x, float y, float z) { setEye(Vec3(x, y, z)); }

void ActionCamera::setCenter(const Vec3& center) {
    center_ = center;
    updateTransform();
}

void ActionCamera::setUp(const Vec3& up) {
    up_ = up;
    updateTransform();
}

// additional transform = T(anchor) × lookAt(eye, centre, up) × T(-anchor)
void ActionCamera::updateTransform() {
    Node* target = getTarget();
    if (!target) return;
    const Vec3 forward = center_ - eye_;
    // The cross product is zero for an eye on the centre or a look along up. The negated test
    // turns away a NaN length too.
    if (!(forward.cross(up_).length() > 0.0f)) return;
    const Vec2& anchor = target->getAnchorPointInPoints();
    const Mat4 view = Mat4::createTranslation(anchor.x, anchor.y, 0.0f) * Mat4::createLookAt(eye_, center_, up_) *
                      Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f);
    for (float value : view.m) {
        if (!std::isfinite(value)) return;
    }
    target->setAdditionalTransform(&view);
}

// ---- OrbitCamera ----

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return createAction<OrbitCamera>([&](OrbitCamera* made) {
        return made->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
    ActionInterval::initWithDuration(duration);
    radius_ = radius;
    deltaRadius_ = orZero(deltaRadius);
    angleZ_ = angleZ;
    deltaAngleZ_ = orZero(deltaAngleZ);
    angleX_ = angleX;
    deltaAngleX_ = orZero(deltaAngleX);
    return true;
}

// r = |eye - centre| / ε, zenith = acos(dz / |d|), azimuth = atan2(dy, dx)
void OrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) {
    const Vec3 offset = eye_ - center_;
    float length = offset.length();
    // An eye on the centre counts as one ε away: radius 1, zenith π/2 and azimuth 0, with no
    // division by zero.
    if (!(length > 0.0f)) length = FLT_EPSILON;
    if (radius) *radius = length / FLT_EPSILON;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    if (zenith) *zenith = std::acos(std::clamp(offset.z / length, -1.0f, 1.0f));
    if (azimuth) *azimuth = std::atan2(offset.y, offset.x);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

// An angleZ of 30 with a delta of 60 becomes 90 with -60. A NaN start stays NaN through the sum,
// so the reverse also begins from the eye's own place.
OrbitCamera* OrbitCamera::reverse() const {
    return create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_, -deltaAngleZ_,
                  angleX_ + deltaAngleX_, -deltaAngleX_);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionCamera::startWithTarget(target);
    float radius = 0.0f, zenith = 0.0f, azimuth = 0.0f;
    sphericalRadius(&radius, &zenith, &azimuth);
    // Kept apart from the given values, so a later start reads the eye again. The eye's angles are
    // already in radians; the given ones are in degrees.
    startRadius_ = std::isnan(radius_) ? radius : radius_;
    startZ_ = std::isnan(angleZ_) ? zenith : radiansOf(angleZ_);
    startX_ = std::isnan(angleX_) ? azimuth : radiansOf(angleX_);
}

// eye = centre + (radius + Δradius t) ε (sin z cos x, sin z sin x, cos z)
void OrbitCamera::update(float time) {
    const float r = (startRadius_ + deltaRadius_ * time) * FLT_EPSILON;
    const float z = startZ_ + radiansOf(deltaAngleZ_) * time;
    const float x = startX_ + radiansOf(deltaAngleX_) * time;
    // Built on the centre as it is now, so setCenter during a run takes the orbit along.
    eye_ = center_ + Vec3(std::sin(z) * std::cos(x), std::sin(z) * std::sin(x), std::cos(z)) * r;
    updateTransform();
}

} // namespace cocos2d
