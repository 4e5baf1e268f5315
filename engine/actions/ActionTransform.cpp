/*
 * Rotates, scales and skews a node over the run of an interval action. A create function passes
 * the goal to initWithDuration, startWithTarget reads the node's present transform, and update
 * writes the value for progress t, so a start has to come before the updates. RotateBy adds just
 * the change since its last update; the other actions write start plus a share of the difference
 * and overwrite what else changed that value meanwhile. ScaleBy and SkewBy inherit update from
 * ScaleTo and SkewTo and differ in how they fill delta_.
 */
#include "actions/ActionTransform.h"

#include "actions/ActionCreation.h"

#include <cmath>

namespace cocos2d {

namespace {

// In 2D the two skew rotations travel in x and y with z at 0, so the callers can use the same
// vector arithmetic for both modes.
Vec3 rotationOf(const Node* target, bool is3D) {
    return is3D ? target->getRotation3D() : Vec3(target->getRotationSkewX(), target->getRotationSkewY(), 0.0f);
}

void rotate(Node* target, const Vec3& rotation, bool is3D) {
    if (is3D) {
        target->setRotation3D(rotation);
        return;
    }
    // Equal angles are a plain turn and go through setRotation; differing ones need a setter per
    // axis. The comparison is exact, so the two angles must come out of the same arithmetic to
    // take this branch.
    if (rotation.x == rotation.y) {
        target->setRotation(rotation.x);
        return;
    }
    target->setRotationSkewX(rotation.x);
    target->setRotationSkewY(rotation.y);
}

// The difference from `from` to `to` brought into [-180, 180].
float shorterWay(float from, float to) {
    // fmod keeps the sign of its first argument and leaves a value between -360 and 360, so one
    // correction by a full turn is enough. From 350 to 10 gives -340 and then 20; from 0 to 270
    // gives 270 and then -90. Exactly 180 or -180 stays as it is.
    float difference = std::fmod(to - from, 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    if (difference < -180.0f) difference += 360.0f;
    return difference;
}

} // namespace

// ---- RotateBy ----

RotateBy* RotateBy::create(float duration, float angle) {
    return createAction<RotateBy>([&](RotateBy* made) { return made->initWithDuration(duration, angle); });
}

RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    return createAction<RotateBy>([&](RotateBy* made) { return made->initWithDuration(duration, angleX, angleY); });
}

RotateBy* RotateBy::create(float duration, const Vec3& angles) {
    return createAction<RotateBy>([&](RotateBy* made) { return made->initWithDuration(duration, angles); });
}

bool RotateBy::initWithDuration(float duration, float angle) { return initWithDuration(duration, angle, angle); }

bool RotateBy::initWithDuration(float duration, float angleX, float angleY) {
    ActionInterval::initWithDuration(duration);
    delta_ = Vec3(angleX, angleY, 0.0f);
    // Set here as well as in the header, so that an action initialised again after a 3D setup
    // returns to the 2D getters and setters.
    is3D_ = false;
    return true;
}

bool RotateBy::initWithDuration(float duration, const Vec3& angles) {
    ActionInterval::initWithDuration(duration);
    delta_ = angles;
    is3D_ = true;
    return true;
}

RotateBy* RotateBy::clone() const {
    // The 2D case passes the angles one by one, because handing over delta_ would pick the Vec3
    // overload and make the copy a 3D action.
    return is3D_ ? create(duration_, delta_) : create(duration_, delta_.x, delta_.y);
}

RotateBy* RotateBy::reverse() const {
    return is3D_ ? create(duration_, -delta_) : create(duration_, -delta_.x, -delta_.y);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A second run has to begin with nothing applied. With 90 left over from a finished run, a
    // first update at 0.1 would turn by 9 - 90 = -81 instead of 9.
    applied_ = Vec3();
}

// rotation += delta × t - what was applied before
void RotateBy::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    // With a delta of 90, updates at 0.25 and 0.5 want 22.5 and 45, and each adds 22.5 to the
    // rotation the node has at that moment. Turns made by others between the updates are therefore
    // kept.
    const Vec3 wanted = delta_ * time;
    rotate(target, rotationOf(target, is3D_) + (wanted - applied_), is3D_);
    applied_ = wanted;
}

// ---- RotateTo ----

RotateTo* RotateTo::create(float duration, float angle) {
    // There is no one-angle initWithDuration in this class, so the angle is given for both axes
    // here.
    return createAction<RotateTo>([&](RotateTo* made) { return made->initWithDuration(duration, angle, angle); });
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    return createAction<RotateTo>([&](RotateTo* made) { return made->initWithDuration(duration, angleX, angleY); });
}

RotateTo* RotateTo::create(float duration, const Vec3& angles) {
    return createAction<RotateTo>([&](RotateTo* made) { return made->initWithDuration(duration, angles); });
}

bool RotateTo::initWithDuration(float duration, float angleX, float angleY) {
    ActionInterval::initWithDuration(duration);
    end_ = Vec3(angleX, angleY, 0.0f);
    is3D_ = false;
    return true;
}

bool RotateTo::initWithDuration(float duration, const Vec3& angles) {
    ActionInterval::initWithDuration(duration);
    end_ = angles;
    is3D_ = true;
    return true;
}

RotateTo* RotateTo::clone() const { return is3D_ ? create(duration_, end_) : create(duration_, end_.x, end_.y); }

// The angles a run began from are known only once it has started and depend on the node, so the
// reverse is a copy that heads for the same end angles.
RotateTo* RotateTo::reverse() const { return clone(); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // The start is not normalised, so the node can finish a whole turn away from end_: from 350 to
    // 10 it runs up to 370, which looks the same. In 2D both z values are 0 and the z difference
    // stays 0.
    start_ = rotationOf(target, is3D_);
    difference_ = Vec3(shorterWay(start_.x, end_.x), shorterWay(start_.y, end_.y), shorterWay(start_.z, end_.z));
}

// rotation = start + shorter difference × t
void RotateTo::update(float time) {
    if (Node* target = getTarget()) rotate(target, start_ + difference_ * time, is3D_);
}

// ---- ScaleTo, ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAction<ScaleTo>([&](ScaleTo* made) { return made->initWithDuration(duration, scale); });
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAction<ScaleTo>([&](ScaleTo* made) { return made->initWithDuration(duration, scaleX, scaleY); });
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ) {
    return createAction<ScaleTo>(
        [&](ScaleTo* made) { return made->initWithDuration(duration, scaleX, scaleY, scaleZ); });
}

// A single factor covers z too, unlike the two-factor form below.
bool ScaleTo::initWithDuration(float duration, float scale) { return initWithDuration(duration, scale, scale, scale); }

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    // For ScaleTo this brings the z scale to 1 whatever it was; for ScaleBy, which shares this
    // method, a factor of 1 leaves z unchanged.
    return initWithDuration(duration, scaleX, scaleY, 1.0f);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY, float scaleZ) {
    ActionInterval::initWithDuration(duration);
    end_ = Vec3(scaleX, scaleY, scaleZ);
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, end_.x, end_.y, end_.z); }

ScaleTo* ScaleTo::reverse() const { return clone(); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = Vec3(target->getScaleX(), target->getScaleY(), target->getScaleZ());
    delta_ = end_ - start_;
}

// scale = start + (end - start) × t
void ScaleTo::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    const Vec3 scale = start_ + delta_ * time;
    target->setScaleX(scale.x);
    target->setScaleY(scale.y);
    target->setScaleZ(scale.z);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    // ScaleBy has no initWithDuration of its own; the inherited one stores the factors in end_.
    return createAction<ScaleBy>([&](ScaleBy* made) { return made->initWithDuration(duration, scale); });
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAction<ScaleBy>([&](ScaleBy* made) { return made->initWithDuration(duration, scaleX, scaleY); });
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ) {
    return createAction<ScaleBy>(
        [&](ScaleBy* made) { return made->initWithDuration(duration, scaleX, scaleY, scaleZ); });
}

ScaleBy* ScaleBy::clone() const { return create(duration_, end_.x, end_.y, end_.z); }

// Reciprocal factors undo the scaling: a factor of 4 takes a scale from 2 to 8, and 0.25 takes it
// back to 2.
ScaleBy* ScaleBy::reverse() const { return create(duration_, 1 / end_.x, 1 / end_.y, 1 / end_.z); }

// end = start × factors (the factors are kept in end_ until the start)
void ScaleBy::startWithTarget(Node* target) {
    // Calls ActionInterval directly and skips ScaleTo's version, which would treat the factors as
    // the final scale.
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = Vec3(target->getScaleX(), target->getScaleY(), target->getScaleZ());
    // A start of 2 with a factor of 3 gives a delta of 4, so the inherited update ends at 6. The
    // factors in end_ are not overwritten, which keeps clone, reverse and a later start correct.
    delta_ = Vec3(start_.x * end_.x, start_.y * end_.y, start_.z * end_.z) - start_;
}

// ---- SkewTo, SkewBy ----

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createAction<SkewTo>([&](SkewTo* made) { return made->initWithDuration(duration, skewX, skewY); });
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY) {
    ActionInterval::initWithDuration(duration);
    end_ = Vec2(skewX, skewY);
    return true;
}

SkewTo* SkewTo::clone() const { return create(duration_, end_.x, end_.y); }

SkewTo* SkewTo::reverse() const { return clone(); }

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = Vec2(target->getSkewX(), target->getSkewY());
    // Skew takes the plain difference, with no shorter way as in RotateTo: from 350 to 10 it runs
    // back through 340 degrees.
    delta_ = end_ - start_;
}

// skew = start + delta × t
void SkewTo::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    target->setSkewX(start_.x + delta_.x * time);
    target->setSkewY(start_.y + delta_.y * time);
}

SkewBy* SkewBy::create(float duration, float skewX, float skewY) {
    return createAction<SkewBy>([&](SkewBy* made) { return made->initWithDuration(duration, skewX, skewY); });
}

bool SkewBy::initWithDuration(float duration, float skewX, float skewY) {
    ActionInterval::initWithDuration(duration);
    // The angles get a field of their own; end_ stays unused in SkewBy, since the inherited update
    // reads only start_ and delta_.
    by_ = Vec2(skewX, skewY);
    return true;
}

SkewBy* SkewBy::clone() const { return create(duration_, by_.x, by_.y); }

SkewBy* SkewBy::reverse() const { return create(duration_, -by_.x, -by_.y); }

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = Vec2(target->getSkewX(), target->getSkewY());
    // The delta does not depend on the start, so repeated runs add up: by 20 from 10 ends at 30,
    // and the next run ends at 50.
    delta_ = by_;
}

} // namespace cocos2d
