/*
 * Moves nodes along lines, jumps, Bezier curves and splines. startWithTarget records where the
 * target stands, and update places it from the share of the duration passed. Whatever the target
 * has moved since previous_, the position last set, is added to start_ or, for splines, to
 * accumulated_, so that several actions can move one target at once. The To forms of move, jump
 * and Bezier turn their end into an offset when they start and then work like the By forms. Spline
 * To actions take their points as positions, spline By actions as offsets.
 */
#include "actions/ActionMotion.h"

#include "actions/ActionCreation.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

Vec3 positionOf(const Node* target, bool is3D) {
    if (is3D) return target->getPosition3D();
    const Vec2& position = target->getPosition();
    return Vec3(position.x, position.y, 0.0f);
}

void placeAt(Node* target, const Vec3& position, bool is3D) {
    if (is3D) {
        target->setPosition3D(position);
    } else {
        target->setPosition(Vec2(position.x, position.y));
    }
}

} // namespace

// ---- MoveBy, MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAction<MoveBy>([&](MoveBy* made) { return made->initWithDuration(duration, delta); });
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
    return createAction<MoveBy>([&](MoveBy* made) { return made->initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = Vec3(delta.x, delta.y, 0.0f);
    is3D_ = false;
    return true;
}

bool MoveBy::initWithDuration(float duration, const Vec3& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    is3D_ = true;
    return true;
}

// The overload of create decides is3D_, so a 2D move is copied through Vec2; passing delta_ itself
// would make the copy 3D.
MoveBy* MoveBy::clone() const { return is3D_ ? create(duration_, delta_) : create(duration_, Vec2(delta_.x, delta_.y)); }

MoveBy* MoveBy::reverse() const {
    return is3D_ ? create(duration_, -delta_) : create(duration_, Vec2(-delta_.x, -delta_.y));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = positionOf(target, is3D_);
}

// position = start + delta × t, start following what others moved meanwhile
void MoveBy::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    // With start 0 and delta 100, t 0.25 places the target at 25. If something else then moves it
    // to 30, start becomes 5 and t 0.5 gives 55.
    start_ += positionOf(target, is3D_) - previous_;
    previous_ = start_ + delta_ * time;
    placeAt(target, previous_, is3D_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAction<MoveTo>([&](MoveTo* made) { return made->initWithDuration(duration, position); });
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
    return createAction<MoveTo>([&](MoveTo* made) { return made->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The offset stays zero until startWithTarget works it out; the Vec2 argument is what selects
    // the 2D mode.
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    end_ = Vec3(position.x, position.y, 0.0f);
    return true;
}

bool MoveTo::initWithDuration(float duration, const Vec3& position) {
    MoveBy::initWithDuration(duration, Vec3());
    end_ = position;
    return true;
}

MoveTo* MoveTo::clone() const { return is3D_ ? create(duration_, end_) : create(duration_, Vec2(end_.x, end_.y)); }

// The copy heads for the same end, not back, as a starting place is known only once an action
// starts.
MoveTo* MoveTo::reverse() const { return clone(); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, so the base runs first. The offset is then fixed: a target pushed by 5 on the
    // way ends 5 beyond end_.
    if (target) delta_ = end_ - start_;
}

// ---- JumpBy, JumpTo ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAction<JumpBy>(
        [&](JumpBy* made) { return made->initWithDuration(duration, delta, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return true;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

// Only the offset turns round; the height keeps its sign, so the way back jumps to the same side.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

void JumpBy::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    // Each jump takes an equal share of the time, and phase runs from 0 towards 1 within it. The
    // lift peaks halfway: with 2 jumps, t 0.25 gives phase 0.5 and the full height, t 0.5 gives
    // phase 0 and no lift. At t 1 phase is 0 again, so the action ends exactly at the offset.
    const float phase = std::fmod(time * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4 * phase * (1 - phase);
    start_ += target->getPosition() - previous_;
    previous_ = start_ + Vec2(delta_.x * time, delta_.y * time + lift);
    target->setPosition(previous_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAction<JumpTo>(
        [&](JumpTo* made) { return made->initWithDuration(duration, position, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
    end_ = position;
    return true;
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const { return clone(); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (target) delta_ = end_ - start_;
}

// ---- BezierBy, BezierTo ----

namespace {

// Cubic Bezier for one coordinate, from a to d, with b and c pulling the curve. The weights add up
// to 1; at t 0.5 they are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const ccBezierConfig& config) {
    return createAction<BezierBy>([&](BezierBy* made) { return made->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const ccBezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    config_ = config;
    return true;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

// Back along the same curve: end to start, controls swapped.
BezierBy* BezierBy::reverse() const {
    // Along one axis, controls 20 and 70 with end 100 become controls -30 and -80 with end -100,
    // all measured from the old end.
    ccBezierConfig back;
    back.endPosition = -config_.endPosition;
    back.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    back.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return create(duration_, back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

void BezierBy::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    // The first point is 0 because the curve is relative to start_.
    const Vec2 offset(bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, time),
                      bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, time));
    start_ += target->getPosition() - previous_;
    previous_ = start_ + offset;
    target->setPosition(previous_);
}

BezierTo* BezierTo::create(float duration, const ccBezierConfig& config) {
    return createAction<BezierTo>([&](BezierTo* made) { return made->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const ccBezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    // The given positions are kept apart from config_, which startWithTarget fills, so that clone
    // and a second start find them unchanged.
    absolute_ = config;
    return true;
}

BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

BezierTo* BezierTo::reverse() const { return clone(); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
}

// ---- PointArray ----

PointArray* PointArray::create(size_t capacity) {
    // The capacity only reserves room; the array starts empty. It is autoreleased, so whoever
    // keeps it must retain it.
    auto* made = new PointArray();
    made->points_.reserve(capacity);
    made->autorelease();
    return made;
}

const Vec2& PointArray::getControlPointAtIndex(size_t index) const {
    if (points_.empty()) return Vec2::ZERO;
    // An index past the end gives the last point; the check above keeps size() - 1 from wrapping
    // round.
    return points_[std::min(index, points_.size() - 1)];
}

PointArray* PointArray::clone() const {
    auto* made = create(points_.size());
    made->points_ = points_;
    return made;
}

PointArray* PointArray::reverse() const {
    auto* made = clone();
    std::reverse(made->points_.begin(), made->points_.end());
    return made;
}

// ---- cardinal splines ----

namespace {

// The curve from p1 to p2, bent by the neighbours p0 and p3. At t 0 the weights are 0, 1, 0, 0 and
// at t 1 they are 0, 0, 1, 0, so segments join at the points. A tension of 1 makes s 0, and the
// neighbours lose their pull.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

constexpr float catmullRomTension = 0.5f;

} // namespace

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return createAction<CardinalSplineTo>(
        [&](CardinalSplineTo* made) { return made->initWithDuration(duration, points, tension); });
}

CardinalSplineTo::~CardinalSplineTo() {
    if (points_) points_->release();
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    // Two points are the least, as startWithTarget divides by count() - 1; a refused call leaves
    // the action unchanged.
    if (!points || points->count() < 2) return false;
    ActionInterval::initWithDuration(duration);
    hold(points_, points);
    tension_ = tension;
    return true;
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    // The copy gets its own array; an action without points gives null.
    return points_ ? create(duration_, points_->clone(), tension_) : nullptr;
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return points_ ? create(duration_, points_->reverse(), tension_) : nullptr;
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each segment's share of the duration: 5 points make 4 segments of 0.25.
    deltaT_ = points_ ? 1.0f / static_cast<float>(points_->count() - 1) : 0.0f;
    if (target) previous_ = target->getPosition();
    accumulated_ = Vec2::ZERO;
}

// segment p = floor(t / deltaT) between points p and p + 1, at the local time
// (t - p × deltaT) / deltaT
void CardinalSplineTo::update(float time) {
    Node* target = getTarget();
    if (!points_ || !target) return;
    const size_t last = points_->count() - 1;
    // From t 1 on, these values make at(p + 1) clamp to the last point, so the spline ends exactly
    // there.
    size_t segment = last;
    float local = 1.0f;
    if (time < 1.0f) {
        // A time before the start (a script's update, an easing that
        // overshoots) stays on the first segment.
        const float along = time / deltaT_;
        // With 5 points, t 0.6 gives along 2.4, so segment 2 and local 0.4. Rounding can bring
        // along up to last just below t 1, hence the upper limit; a negative along must not reach
        // the cast to size_t.
        segment = along > 0.0f ? (along < static_cast<float>(last) ? static_cast<size_t>(along) : last) : 0;
        local = (time - deltaT_ * static_cast<float>(segment)) / deltaT_;
    }
    // The index is signed, since p - 1 is -1 on the first segment; clamping makes the end points
    // their own neighbours.
    auto at = [&](long index) {
        return points_->getControlPointAtIndex(static_cast<size_t>(std::clamp<long>(index, 0, static_cast<long>(last))));
    };
    const long p = static_cast<long>(segment);
    Vec2 position = cardinalSplineAt(at(p - 1), at(p), at(p + 1), at(p + 2), tension_, local);
    // The spline is worked out afresh from the points each time, so the whole outside shift since
    // the start has to be added.
    accumulated_ += target->getPosition() - previous_;
    position += accumulated_;
    updatePosition(position);
}

void CardinalSplineTo::updatePosition(Vec2& position) {
    Node* target = getTarget();
    if (!target) return;
    target->setPosition(position);
    previous_ = position;
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return createAction<CardinalSplineBy>(
        [&](CardinalSplineBy* made) { return made->initWithDuration(duration, points, tension); });
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return points_ ? create(duration_, points_->clone(), tension_) : nullptr;
}

// Back along the same offsets: the points reversed, made relative to the end.
CardinalSplineBy* CardinalSplineBy::reverse() const {
    if (!points_) return nullptr;
    PointArray* back = PointArray::create(points_->count());
    // Offsets 0, 30, 100 become 0, -70, -100: started where the first run ended, the action
    // returns through the same places.
    const Vec2 end = points_->getControlPointAtIndex(points_->count() - 1);
    for (size_t i = points_->count(); i-- > 0;) back->addControlPoint(points_->getControlPointAtIndex(i) - end);
    return create(duration_, back, tension_);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void CardinalSplineBy::updatePosition(Vec2& position) {
    // The base stores the shifted position in previous_; with the unshifted one there, the next
    // update would count start_ as outside movement.
    Vec2 placed = position + start_;
    CardinalSplineTo::updatePosition(placed);
}

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    return createAction<CatmullRomTo>([&](CatmullRomTo* made) { return made->initWithDuration(duration, points); });
}

bool CatmullRomTo::initWithDuration(float duration, PointArray* points) {
    // The fixed tension makes s 0.25 in cardinalSplineAt; null or too few points are refused by
    // the base.
    return CardinalSplineTo::initWithDuration(duration, points, catmullRomTension);
}

CatmullRomTo* CatmullRomTo::clone() const { return points_ ? create(duration_, points_->clone()) : nullptr; }

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return createAction<CatmullRomBy>([&](CatmullRomBy* made) { return made->initWithDuration(duration, points); });
}

bool CatmullRomBy::initWithDuration(float duration, PointArray* points) {
    return CardinalSplineTo::initWithDuration(duration, points, catmullRomTension);
}

// This create is the class's own, so the copy keeps its type and needs no tension.
CatmullRomBy* CatmullRomBy::clone() const { return points_ ? create(duration_, points_->clone()) : nullptr; }

} // namespace cocos2d
